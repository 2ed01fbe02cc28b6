#include "game/screens/info_pages.h"

void ShowHelpPages() {}
void ShowRulesPages() {}
