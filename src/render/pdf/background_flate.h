// Flate-encodes stream data on a thread of its own, in the order it is handed
// in, so that pages are compressed while the next ones are drawn. Data comes
// in batches: waking the thread for each small page would cost about as much
// as compressing it.
#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace PoDoFo {
class PdfObject;
} // namespace PoDoFo

// The data through PoDoFo's own Flate filter.
QByteArray FlateEncode(const QByteArray& data);

class BackgroundFlate {
public:
    // What each piece of data becomes; PoDoFo's own Flate filter unless a
    // test gives another.
    using Encoder = std::function<QByteArray(const QByteArray& data)>;

    explicit BackgroundFlate(Encoder encoder = {});
    // Cancels what is left and joins the thread: nobody waits for the work
    // any longer, and an export that ends early, cancelled or failed, does
    // not wait for pages it will not write.
    ~BackgroundFlate();
    BackgroundFlate(const BackgroundFlate&) = delete;
    BackgroundFlate& operator=(const BackgroundFlate&) = delete;

    // The bytes of each of `batch`, in order; a failure of the filter comes
    // out of the future's get, and so does a cancel (FlateCancelled, or a
    // broken promise for a batch never begun).
    std::future<std::vector<QByteArray>> Encode(std::vector<QByteArray> batch);
    // Drops the batches not begun and ends the one under way after its
    // current piece; batches handed in afterwards are dropped as well.
    void Cancel();

private:
    void Work();

    Encoder encoder_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::vector<QByteArray>()>> tasks_;
    bool stopping_ = false;
    std::atomic<bool> cancelled_ = false;
    // Last, so that it starts after the members it uses.
    std::thread worker_;
};

// What a batch cut short by BackgroundFlate::Cancel throws from its future.
class FlateCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "compression cancelled"; }
};

// Gives `object` the stream of `encoded` Flate bytes, as setting the plain
// bytes through the filter would have.
void SetFlateStream(PoDoFo::PdfObject& object, const QByteArray& encoded);
