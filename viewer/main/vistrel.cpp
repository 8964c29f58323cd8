// Vistrel: the report viewer. Shows one report XML file in a preview from
// which it is printed or saved; "-settings" shows the settings dialog; with
// no argument the developers' test window opens.
#include "viewer/qt/TformMain.h"

int main(int argc, char** argv) { return vistrel::WinMain(argc, argv); }
