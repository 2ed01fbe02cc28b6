// The About window: name, version and maker over an ace and a jack of spades.
#pragma once

void ShowAboutWindow();
