// The rudmoka program: until the run driver exists this only starts.
int main() { return 0; }
