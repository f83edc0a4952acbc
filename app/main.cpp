// The one application object and the program's entry point.
#include "app/converter_app.h"

CConverterApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
