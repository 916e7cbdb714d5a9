// PLACEHOLDER until its owner writes it.
int main() { return 1; }
