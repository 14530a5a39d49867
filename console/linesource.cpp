// The lines of a read source: finding the line ends, filling the buffer
// from the stream, passing over a line too long.
#include "console/linesource.h"

#include <cstring>
#include <string>

#include "console/unitio.h"

namespace {

// The buffer holds the longest line and one block more.
constexpr size_t kCapacity = kUnitLineMax + LineSource::kBlock;

// One buffer is kept for the next source when a source is done with it:
// files opened one after the other do not allocate each time. (A plain
// pointer: it outlives every source, whatever the order of the ends.)
char* g_spare = nullptr;

std::unique_ptr<char[]> takeBuffer() {
  std::unique_ptr<char[]> b(g_spare ? g_spare : new char[kCapacity]);
  g_spare = nullptr;
  return b;
}

void returnBuffer(std::unique_ptr<char[]> b) {
  if (b && !g_spare) g_spare = b.release();
}

}  // namespace

LineSource::LineSource(Kind kind) : buf_(takeBuffer()), base_(buf_.get()), kind_(kind) {}

LineSource::~LineSource() { returnBuffer(std::move(buf_)); }

bool LineSource::next(std::streambuf* sb, const char*& data, size_t& size) {
  refused_ = false;
  if (state_ != State::Reading) return false;
  for (;;) {
    const char* b = base_ + beg_;
    const size_t avail = end_ - beg_;
    size_t endLength = 0;
    if (lineEnd(b, avail, size, endLength)) {
      beg_ += size + endLength;
      ++line_;
      if (skipping_) return refuse();  // the end of a line too long
      return give(b, size, data);
    }
    if (skipping_) {
      dropAll();  // the refused line's bytes are dropped as they come
    } else if (avail > kUnitLineMax && !(avail == kUnitLineMax + 1 && b[kUnitLineMax] == '\r')) {
      // Past the longest line (a carriage return may still be followed by
      // its line feed).
      if (kind_ == Kind::Data) return fail();
      skipping_ = true;
      dropAll();
    }
    if (eof_) {
      if (avail == 0 && !skipping_) {
        state_ = State::Ended;
        return false;
      }
      // A last line without its line end is still a line.
      ++line_;
      if (skipping_) return refuse();
      beg_ = end_;
      size = avail;
      return give(b, size, data);
    }
    if (!sb) {
      eof_ = true;
    } else if (kind_ == Kind::Keyboard) {
      fillLine(*sb);
    } else {
      fill(*sb);
    }
  }
}

void LineSource::rewind() {
  beg_ = 0;
  if (buf_) {
    end_ = 0;
    eof_ = false;
  }
  lfFree_ = 0;
  line_ = 0;
  skipping_ = false;
  refused_ = false;
  state_ = State::Reading;
}

// Finds the end of the line that starts at `b` among the `avail` bytes
// known: the line's length and the length of its line end. False when those
// bytes do not end it yet.
inline bool LineSource::lineEnd(const char* b, size_t avail, size_t& size, size_t& endLength) {
  if (kind_ != Kind::Data) {
    const void* nl = avail ? std::memchr(b, '\n', avail) : nullptr;
    if (!nl) return false;
    size = static_cast<size_t>(static_cast<const char*>(nl) - b);
    endLength = 1;
    return true;
  }
  // The line feed is looked for only where none has been seen yet: in a
  // file of carriage returns alone, the block is searched once, not once
  // per line.
  const size_t from = lfFree_ > beg_ ? lfFree_ - beg_ : 0;
  const void* nl = from < avail ? std::memchr(b + from, '\n', avail - from) : nullptr;
  if (!nl) lfFree_ = end_;
  const size_t lim = nl ? static_cast<size_t>(static_cast<const char*>(nl) - b) : avail;
  const void* cr = lim ? std::memchr(b, '\r', lim) : nullptr;
  if (cr) {
    size = static_cast<size_t>(static_cast<const char*>(cr) - b);
    if (size + 1 < avail) {
      endLength = b[size + 1] == '\n' ? 2 : 1;
      return true;
    }
    // The carriage return is the last byte known: a line feed may follow.
    endLength = 1;
    return eof_;
  }
  if (!nl) return false;
  size = lim;
  endLength = 1;
  return true;
}

// Hands out the line [b, b+size), a carriage return at its end dropped.
inline bool LineSource::give(const char* b, size_t& size, const char*& data) {
  if (size && b[size - 1] == '\r') --size;
  if (size > kUnitLineMax) return kind_ == Kind::Data ? fail() : refuse();
  data = b;
  return true;
}

// Moves the unread bytes to the front.
void LineSource::compact() {
  const size_t avail = end_ - beg_;
  if (beg_ != 0) std::memmove(buf_.get(), buf_.get() + beg_, avail);
  lfFree_ = lfFree_ > beg_ ? lfFree_ - beg_ : 0;
  beg_ = 0;
  end_ = avail;
}

// Reads at least one block after the unread bytes (fewer only at the end of
// the file).
void LineSource::fill(std::streambuf& sb) {
  compact();
  const std::streamsize want = static_cast<std::streamsize>(kCapacity - end_);
  std::streamsize got = 0;
  try {
    got = sb.sgetn(buf_.get() + end_, want);
  } catch (...) {
    got = 0;
  }
  if (got <= 0) {
    eof_ = true;
    return;
  }
  end_ += static_cast<size_t>(got);
  if (got < want) eof_ = true;
}

// Reads up to the next line feed (included), as far as the buffer holds.
void LineSource::fillLine(std::streambuf& sb) {
  compact();
  char* const buf = buf_.get();
  try {
    while (end_ < kCapacity) {
      const int c = sb.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        eof_ = true;
        return;
      }
      buf[end_++] = static_cast<char>(c);
      if (c == '\n') return;
    }
  } catch (...) {
    eof_ = true;
  }
}
