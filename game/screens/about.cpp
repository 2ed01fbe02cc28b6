#include "game/screens/about.h"

void ShowAboutWindow() {}
