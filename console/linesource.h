// The lines of a read source (a file, a file of answers, the keyboard, bytes
// in memory), handed out of one buffer without a copy. Only the unit
// sources use it (each read unit's entry in console/unit_internal.h, read by
// console/unitread.cpp; the keyboard in console/unitconsole.cpp); callers
// read through console/unitio.h.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

// The lines of a read source, handed out of one buffer. Four kinds:
// - a data file: the buffer is filled from its stream in blocks; it holds a
//   whole line of up to kUnitLineMax bytes plus one block, so reading
//   allocates nothing and a file without line ends costs no more than that;
//   a line ends at a line feed, a carriage return and line feed, or a
//   carriage return alone (text saved on any system); a longer line is a
//   failure that ends the reading;
// - a file of answers (a command file): the same buffer and blocks, but only
//   a line feed ends a line (a carriage return before it is dropped; one
//   anywhere else is part of the answer), and a longer line is passed over,
//   a block at a time, and refused: the reading goes on after it;
// - the keyboard: as a file of answers, but the buffer is filled up to the
//   end of one line and never beyond it (what follows stays in the stream,
//   so that nothing is held back between two answers);
// - bytes in memory: read as a data file, the lines handed out of them
//   directly.
class LineSource {
 public:
  static constexpr size_t kBlock = size_t(1) << 16;
  enum class Kind { Data, Answers, Keyboard };

  // A source read from a stream (passed to each next()).
  explicit LineSource(Kind kind);
  // The `size` bytes at `data`, read as a data file (not copied: they stay
  // valid while the source is read).
  LineSource(const char* data, size_t size) : base_(data), end_(size), eof_(true) {}
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Reads the source as answers from now on (before its first line).
  void takeAnswers() {
    if (buf_ && kind_ == Kind::Data) kind_ = Kind::Answers;
  }

  // The next line without its line end, valid until the next call or
  // rewind; `sb` is the stream to read more from (nullptr: no more). False
  // at the end of the input, on a failure (which then stays until the next
  // rewind), or on a refused line.
  bool next(std::streambuf* sb, const char*& data, size_t& size);

  // Back to the first line, as after the opening (the stream itself is the
  // caller's to move back).
  void rewind();
  bool ended() const { return state_ != State::Reading; }
  bool failed() const { return state_ == State::Failed; }
  // The last line was longer than kUnitLineMax and was passed over (answers
  // and the keyboard).
  bool refused() const { return refused_; }
  // The number of the line handed out or refused last (1 for the first line
  // after the opening or a rewind).
  long long lineNumber() const { return line_; }

 private:
  enum class State { Reading, Ended, Failed };

  bool lineEnd(const char* b, size_t avail, size_t& size, size_t& endLength);
  bool give(const char* b, size_t& size, const char*& data);
  bool fail() {
    state_ = State::Failed;
    return false;
  }
  bool refuse() {
    skipping_ = false;
    refused_ = true;
    return false;
  }
  void compact();
  // Forgets every byte read so far.
  void dropAll() { beg_ = end_ = lfFree_ = 0; }
  void fill(std::streambuf& sb);
  void fillLine(std::streambuf& sb);

  std::unique_ptr<char[]> buf_;  // none for bytes in memory
  const char* base_;
  size_t beg_ = 0, end_ = 0;
  size_t lfFree_ = 0;  // no line feed in [beg_, lfFree_) (data only)
  long long line_ = 0;
  bool eof_ = false;
  Kind kind_ = Kind::Data;
  bool skipping_ = false;  // passing over a line that is too long
  bool refused_ = false;
  State state_ = State::Reading;
};
