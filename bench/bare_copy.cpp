// The least a program like coordcalc-adapt --out can cost on a folder: a
// C++ program, linked as the program is, that reads every .xml file under
// IN (not under textures_descr) whole and writes it unchanged under OUT as the program writes, to a new
// temporary file beside the target and renamed over it, the target's folder
// made when the write finds it missing. bench/adapt_folder.py times it
// beside the program and `cp -r`.
//
//     bare_copy IN OUT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool Copy(const fs::path& source, const fs::path& target) {
  const Descriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (in.Get() < 0 || fstat(in.Get(), &status) != 0) return false;
  std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
  const ssize_t size = read(in.Get(), bytes.data(), bytes.size());
  if (size != status.st_size || read(in.Get(), bytes.data(), 1) != 0) return false;
  const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp0");
  const auto create = [&temporary] { return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); };
  int fd = create();
  if (fd < 0 && errno == ENOENT) {
    fs::create_directories(target.parent_path());
    fd = create();
  }
  const Descriptor out(fd);
  if (out.Get() < 0 || write(out.Get(), bytes.data(), static_cast<std::size_t>(size)) != size) return false;
  return rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bare_copy IN OUT\n", stderr);
    return 2;
  }
  const fs::path in = argv[1], out = argv[2];
  for (auto it = fs::recursive_directory_iterator(in); it != fs::recursive_directory_iterator(); ++it) {
    // The program reads no texture descriptions.
    if (it->is_directory() && it->path().filename() == "textures_descr") it.disable_recursion_pending();
    if (!it->is_regular_file() || it->path().extension() != ".xml") continue;
    if (!Copy(it->path(), out / it->path().lexically_relative(in))) {
      std::perror(it->path().c_str());
      return 1;
    }
  }
  return 0;
}
