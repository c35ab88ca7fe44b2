// The source of the programs that hold the test programs' precompiled headers (cmake/korvel.cmake).
int main() { return 0; }
