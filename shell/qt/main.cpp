/*
 * Program entry: hands the command line to CTavApp::Run and returns its exit code.
 */
#include "shell/qt/CTavApp.h"

int main(int argc, char** argv) { return tav::qt::CTavApp::Run(argc, argv); }
