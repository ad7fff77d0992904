// A module with a signed overflow, linked without the sanitizer runtimes as the window
// module is, so that its reports must go through the runtime of the program loading it.
extern "C" int sanitizerFaultOverflow(int value) { return value * 8; }
