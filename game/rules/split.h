// A pair played as two hands.
#pragma once

// Hand 1 is over, whatever ended it: replay it narrow and start hand 2.
void MoveToHand2();
