#include "platform/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace arhome {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// Closes the descriptor when the scope ends, however it ends.
class Fd {
 public:
  explicit Fd(int fd) : m_fd(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int get() const { return m_fd; }
  // Closes now and reports the close's own error (a late write error shows up here).
  int Close() {
    int rc = ::close(m_fd);
    m_fd = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::string PathJoin(std::string_view a, std::string_view b) {
  if (a.empty() || (!b.empty() && b.front() == '/')) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

ReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  ReadResult r;
  // Non-blocking so that a named pipe at the path is refused instead of hanging the frame.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    int err = errno;
    r.status = err == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
    r.error = ErrnoText(err);
    return r;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    r.status = ReadStatus::Unreadable;
    r.error = ErrnoText(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.status = ReadStatus::Unreadable;
    r.error = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    return r;
  }
  auto tooLarge = [&] {
    r.status = ReadStatus::Unreadable;
    r.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return r;
  };
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  std::string text;
  if (st.st_size > 0) text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n > 0) {
      // The file may grow while it is read: the bound holds for what is really read.
      if (static_cast<std::size_t>(n) > maxBytes - text.size()) return tooLarge();
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      r.status = ReadStatus::Unreadable;
      r.error = ErrnoText(errno);
      return r;
    }
  }
  r.status = ReadStatus::Ok;
  r.text = std::move(text);
  return r;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string folder = FolderOf(path);
  std::string temp = PathJoin(folder, "." + NameOf(path) + ".tmp-XXXXXX");
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return Fail(error, "cannot create a temporary file: " + ErrnoText(errno));

  auto abandon = [&](std::string text) {
    ::unlink(temp.c_str());
    return Fail(error, std::move(text));
  };
  // Exactly 0600 whatever the process's umask: the file may hold the bridge key.
  if (::fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0) return abandon("cannot set the file mode: " + ErrnoText(errno));
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd.get(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write failed: " + ErrnoText(errno));
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) return abandon("flush to disk failed: " + ErrnoText(errno));
  if (int err = fd.Close(); err != 0) return abandon("write failed: " + ErrnoText(err));
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("cannot replace the file: " + ErrnoText(errno));

  // The rename itself reaches the disk with the folder's entry; the new content is
  // complete either way, so a folder that refuses the flush is not a failure.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace arhome
