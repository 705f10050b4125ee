#pragma once

#include <string>

// Writes the line of one port in a program folder's devices.txt, so that a
// simulated instrument's pseudo-terminal is found as "COMn".

namespace tav::sim {

// The comment lines devices.txt starts with when it is created.
std::string PortMapHeader();

// Replaces every line of devices.txt in `folder` that names port `n` with
// one "COMn=PATH" line (creating the file with its header when missing);
// other lines and comments stay. Returns 0, or −1 when the file cannot be
// written.
int SetPortMapLine(const std::string& folder, int n, const std::string& path);

}  // namespace tav::sim
