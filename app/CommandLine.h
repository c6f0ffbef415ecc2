// CommandLine - the entry point of the wordrun program, separate from main() so tests can call it.
#pragma once

int RunCommandLine(int argc, char** argv);
