#pragma once

#include <string>

namespace qzsim {

// Closes the connection between the two local TCP ports at once, so that nothing of an
// answer reaches the client. The HTTP server hides a connection's socket from its
// handlers, so the socket is found by its ports among the process's descriptors.
// Returns false when no such connection is open.
bool abort_connection(int local_port, int remote_port);

// Writes `bytes` as they stand on the connection between the two ports and closes
// it, for answers the HTTP server would not send (broken framing). Returns false
// when no such connection is open.
bool send_raw_and_close(int local_port, int remote_port, const std::string &bytes);

}  // namespace qzsim
