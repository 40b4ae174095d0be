// Flate-encodes stream data on a thread of its own, in the order it is handed
// in, so that pages are compressed while the next ones are drawn. Data comes
// in batches: waking the thread for each small page would cost about as much
// as compressing it.
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace PoDoFo {
class PdfObject;
} // namespace PoDoFo

class BackgroundFlate {
public:
    BackgroundFlate();
    // Finishes the work already handed in.
    ~BackgroundFlate();
    BackgroundFlate(const BackgroundFlate&) = delete;
    BackgroundFlate& operator=(const BackgroundFlate&) = delete;

    // The bytes PoDoFo's own Flate filter makes of each of `batch`, in
    // order; a failure of the filter comes out of the future's get.
    std::future<std::vector<QByteArray>> Encode(std::vector<QByteArray> batch);

private:
    void Work();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<std::vector<QByteArray>()>> tasks_;
    bool stopping_ = false;
    // Last, so that it starts after the members it uses.
    std::thread worker_;
};

// Gives `object` the stream of `encoded` Flate bytes, as setting the plain
// bytes through the filter would have.
void SetFlateStream(PoDoFo::PdfObject& object, const QByteArray& encoded);
