// Moxtn: the main program. Takes no command-line arguments.
#include "frame/FormShells.h"

int main(int argc, char** argv) { return moxtn::WinMain(argc, argv); }
