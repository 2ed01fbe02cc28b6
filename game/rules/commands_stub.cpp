/*
 * Gives every table command an empty body; linked together with deal.cpp, it would define
 * DealCommand twice.
 */
#include "game/rules/commands.h"

void DealCommand() {}
void TakeCommand() {}
void StayCommand() {}
void DoubleCommand() {}
void SplitCommand() {}
void RaiseWager10() {}
void RaiseWager100() {}
void LowerWager10() {}
void LowerWager100() {}
