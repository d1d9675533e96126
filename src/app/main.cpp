// Quarsel Modwright: an editor for the item data of the game Quarsel.

#include "ui/shell/Application.h"

int main(int argc, char** argv) { return qlmw::RunApplication(argc, argv); }
