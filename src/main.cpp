#include "ui/nnmaind.h"

int main(int argc, char** argv) { return zelk::zelk_main(argc, argv); }
