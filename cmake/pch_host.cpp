// The source of the targets that hold the shared precompiled headers (cmake/pch.cmake and the
// test programs' in cmake/korvel.cmake); the programs among them are built, never run.
int main() { return 0; }
