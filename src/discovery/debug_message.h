// The debug sink of device discovery: every diagnostic of the walk and the merge goes here and is
// discarded, so nothing reaches the host's standard error or the user.
#pragma once

void MyDebugMessage(const char* text, long number);
