// Painting a printer, a PDF or any paged device so that running out of
// memory ends only that painting, never the program.
//
// An allocation that fails throws std::bad_alloc, also inside Qt's print and
// PDF engines and inside QPainter::end(), where the PDF engine writes the
// file's tail. Thrown again from the painter's destructor, it would end the
// program; so the painter is ended explicitly where the failure is caught,
// and after a failure it is not ended again.
// Qt itself answers a failed allocation for an image with a null image and a
// warning ("QImage: out of memory, returning null image") instead: an
// ImageMemoryWatch counts those.
#pragma once

#include <cstddef>
#include <functional>

class QPainter;
class QPaintDevice;

// How a painting ended.
enum class PaintEnd {
    kPainted,  // the painter began and ended well, and draw drew every page
    kNotPainted,  // the painter did not begin or end well, or draw said no
    kOutOfMemory,  // an allocation failed on the way (std::bad_alloc)
};

// Begins a painter on device, has draw paint with it (true back: every page
// drawn) and ends the painter, the end included in the one catch of
// std::bad_alloc. On such a failure, dropWrites (when given) is called (so
// that the device takes no more bytes, and gives back what it holds), and a
// painter still active is let go without its destructor: its end would have
// the engine write the file's tail with the memory that just ran out. The
// device is destroyed as usual after (a warning from Qt says it was still
// being painted).
PaintEnd PaintOnDevice(QPaintDevice& device, const std::function<bool(QPainter&)>& draw,
                       const std::function<void()>& dropWrites = {});

// While one lives, Qt's word that it had no memory for an image is counted
// (any thread); every message still reaches the handler installed before.
class ImageMemoryWatch {
public:
    ImageMemoryWatch();
    ~ImageMemoryWatch();
    ImageMemoryWatch(const ImageMemoryWatch&) = delete;
    ImageMemoryWatch& operator=(const ImageMemoryWatch&) = delete;

    // How often Qt said so since this watch began.
    std::size_t Count() const;

private:
    std::size_t start_;
};
