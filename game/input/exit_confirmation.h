#pragma once

// "Do You Want To Exit?": returns after CANCEL; after OK the program ends inside it.
void ExitConfirmation();
