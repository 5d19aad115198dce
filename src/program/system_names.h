#pragma once
// The computer's host name and the operating system family the program runs on.

#include <string>

// The network host name exactly as the system reports it (at most 256 bytes); empty when the
// system reports none.
std::string hostName();

// "linux" on this platform; news items list the platforms they are meant for by this name.
const char* platformName();
