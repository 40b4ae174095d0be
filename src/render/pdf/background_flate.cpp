/*
 * Runs Flate compression on one worker thread fed by a queue of packaged tasks, one per batch,
 * guarded by lock_ and signalled through wake_. Encode queues a batch and returns its future; Work
 * takes the tasks in order and runs each outside the lock; Cancel empties the queue and sets a
 * flag that a running task checks between pieces.
 */
#include "render/pdf/background_flate.h"

#include <podofo/podofo.h>

#include <memory>
#include <utility>

QByteArray FlateEncode(const QByteArray& data) {
    const std::unique_ptr<PoDoFo::PdfFilter> filter(
        PoDoFo::PdfFilterFactory::Create(PoDoFo::ePdfFilter_FlateDecode));
    char* encoded = nullptr;
    PoDoFo::pdf_long length = 0;
    // The filter allocates the encoded buffer; it is copied into the QByteArray and then released
    // with podofo_free.
    filter->Encode(data.constData(), data.size(), &encoded, &length);
    QByteArray result(encoded, static_cast<qsizetype>(length));
    PoDoFo::podofo_free(encoded);
    return result;
}

BackgroundFlate::BackgroundFlate(Encoder encoder)
    : encoder_(encoder ? std::move(encoder) : Encoder(FlateEncode)), worker_([this] { Work(); }) {}

BackgroundFlate::~BackgroundFlate() {
    // Cancelling first empties the queue, so that Work, woken by stopping_, finds nothing left and
    // returns instead of running dropped batches.
    Cancel();
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

std::future<std::vector<QByteArray>> BackgroundFlate::Encode(std::vector<QByteArray> batch) {
    std::packaged_task<std::vector<QByteArray>()> task([this, batch = std::move(batch)] {
        std::vector<QByteArray> encoded;
        encoded.reserve(batch.size());
        for (const QByteArray& data : batch) {
            if (cancelled_) {
                throw FlateCancelled();
            }
            encoded.push_back(encoder_(data));
        }
        return encoded;
    });
    std::future<std::vector<QByteArray>> result = task.get_future();
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (cancelled_) {
            // Once cancelled, the task is not queued; it is destroyed on return, which breaks the
            // promise behind the returned future.
            return result;
        }
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
}

void BackgroundFlate::Cancel() {
    // Dropped outside the lock: a dropped task breaks its promise.
    std::deque<std::packaged_task<std::vector<QByteArray>()>> dropped;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        cancelled_ = true;
        dropped.swap(tasks_);
    }
}

void BackgroundFlate::Work() {
    for (;;) {
        std::packaged_task<std::vector<QByteArray>()> task;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !tasks_.empty(); });
            // The wait ends on stopping or on work, and the loop returns only with the queue
            // empty, so tasks queued before stopping still run.
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Run outside the lock, so Encode and Cancel are not held up while a batch compresses; an
        // exception from the encoder is stored in the future.
        task();
    }
}

void SetFlateStream(PoDoFo::PdfObject& object, const QByteArray& encoded) {
    PoDoFo::PdfMemoryInputStream bytes(encoded.constData(), encoded.size());
    // Raw data skips the filter, so the encoded bytes are stored as they are and the Filter key
    // tells a reader how to decode them.
    object.GetStream()->SetRawData(&bytes, encoded.size());
    object.GetDictionary().AddKey(PoDoFo::PdfName::KeyFilter, PoDoFo::PdfName("FlateDecode"));
}
