// Placeholder: the SDL2 window.
int main() { return 0; }
