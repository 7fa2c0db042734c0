#include "connection_abort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace qzsim {
namespace {

int port_of(const sockaddr_storage &addr) {
  if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in &>(addr).sin_port);
  if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6 &>(addr).sin6_port);
  return -1;
}

bool has_ports(int fd, int local_port, int remote_port) {
  sockaddr_storage local{}, remote{};
  socklen_t len = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &len) != 0 || port_of(local) != local_port) return false;
  len = sizeof remote;
  return getpeername(fd, reinterpret_cast<sockaddr *>(&remote), &len) == 0 && port_of(remote) == remote_port;
}

int find_connection(int local_port, int remote_port) {
  rlimit limit{};
  const int max_fd =
      getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536 ? static_cast<int>(limit.rlim_cur) : 65536;
  for (int fd = 0; fd < max_fd; ++fd)
    if (has_ports(fd, local_port, remote_port)) return fd;
  return -1;
}

}  // namespace

bool send_raw_and_close(int local_port, int remote_port, const std::string &bytes) {
  const int fd = find_connection(local_port, remote_port);
  if (fd < 0) return false;
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  // The bytes go out before the end of the stream; the server's own answer after
  // it fails on the closed socket.
  shutdown(fd, SHUT_RDWR);
  return true;
}

bool abort_connection(int local_port, int remote_port) {
  const int fd = find_connection(local_port, remote_port);
  if (fd < 0) return false;
  // A zero linger turns the server's later close into a reset; shutting down now
  // makes the server's own attempt to answer fail before a byte goes out.
  const linger no_linger{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &no_linger, sizeof no_linger);
  shutdown(fd, SHUT_RDWR);
  return true;
}

}  // namespace qzsim
