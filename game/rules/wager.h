// The four wager arrows, between deals only.
#pragma once

void RaiseWager10();
void RaiseWager100();
void LowerWager10();
void LowerWager100();
