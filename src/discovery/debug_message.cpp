// The debug sink of device discovery. It takes a text and a number and keeps neither: the panel
// reports nothing to the host, and the walk's texts must never carry the community string anywhere.
#include "discovery/debug_message.h"

void MyDebugMessage(const char* /*text*/, long /*number*/) {}
