// Linked with one layer of the game whole and the layers below it (cmake/Targets.cmake): the link
// fails when the layer calls into one above it. Never run.
int main() { return 0; }
