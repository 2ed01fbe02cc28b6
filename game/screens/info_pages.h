#pragma once

void ShowHelpPages();
void ShowRulesPages();
