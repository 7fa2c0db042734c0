#pragma once

namespace qzsim {

// Closes the connection between the two local TCP ports at once, so that nothing of an
// answer reaches the client. The HTTP server hides a connection's socket from its
// handlers, so the socket is found by its ports among the process's descriptors.
// Returns false when no such connection is open.
bool abort_connection(int local_port, int remote_port);

} // namespace qzsim
