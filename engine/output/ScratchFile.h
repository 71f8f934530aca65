#pragma once
// A work file that the engine writes and then reads back itself ("ZELTAR.001",
// "SOILDATA"). The file is opened, or created, when the object is made; its
// text is kept in memory as it grows and written to the file in one piece
// when the file is closed, or when the object goes away early because the
// step stopped, so that the file holds exactly the text written. The engine
// then reads the text back from memory: the bytes are those of the file, and
// the disk is not read again.
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace dorvik {

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& path);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  // False when the file could not be created.
  bool isOpen() const { return file_.is_open(); }

  ScratchFile& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  ScratchFile& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  // Integers as a stream writes them.
  template <class Integer, class = std::enable_if_t<std::is_integral_v<Integer>>>
  ScratchFile& operator<<(Integer value) {
    return *this << std::string_view(std::to_string(value));
  }

  // Writes the text and closes the file; false when not all of it reached
  // the file.
  bool close();

  // What the file holds (or will hold once closed); lines may be appended
  // to it directly.
  const std::string& text() const { return text_; }
  std::string& text() { return text_; }
  std::string takeText() { return std::move(text_); }

 private:
  std::string path_;
  std::fstream file_;
  std::string text_;
  bool overwriting_ = false;  // an existing file, cut to length after writing
  bool closed_ = false;
  bool written_ = false;
};

}  // namespace dorvik
