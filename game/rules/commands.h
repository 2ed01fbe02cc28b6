// The actions of the table's commands, run by the dispatcher after the button press.
#pragma once

void DealCommand();
void TakeCommand();
void StayCommand();
void DoubleCommand();
void SplitCommand();
void RaiseWager10();
void RaiseWager100();
void LowerWager10();
void LowerWager100();
