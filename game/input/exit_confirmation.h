#pragma once

// "Do You Want To Exit?": returns after CANCEL or Escape, with the state and the table as
// they were; after OK the program ends inside it.
void ExitConfirmation();
