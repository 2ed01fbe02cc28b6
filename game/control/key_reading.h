// How the input loops read a key into the key latch.
#pragma once

// Reads a key into the key latch; the second byte of an extended key is thrown away and
// the latch becomes 'X', which no command has.
void ReadKeyIntoLatch();
