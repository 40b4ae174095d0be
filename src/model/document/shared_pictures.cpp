/*
 * Shares pictures by content through one mutex-guarded pool that maps a hash of type name and
 * bytes to weak pointers. A hit returns the live shared picture. A miss wraps the new one and
 * files it. Dead entries are swept only when the pool reaches its threshold.
 */
#include "model/document/shared_pictures.h"

#include <QHashFunctions>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// Pictures that are gone leave their entries behind until the pool has
// grown to twice what was live at the last sweep.
constexpr std::size_t kFewestBeforeSweep = 64;

class PicturePool {
public:
    std::shared_ptr<const CImage> Share(std::unique_ptr<CImage> picture) {
        // Hash collisions are settled below by comparing the type name and bytes in full.
        const std::size_t key = qHashMulti(0, picture->TypeName(), picture->Bytes());
        const std::lock_guard lock(mutex_);
        const auto [from, to] = pictures_.equal_range(key);
        for (auto known = from; known != to; ++known) {
            std::shared_ptr<const CImage> shown = known->second.lock();
            if (shown && shown->TypeName() == picture->TypeName() &&
                shown->Bytes() == picture->Bytes()) {
                return shown;
            }
        }
        if (pictures_.size() >= sweepAt_) {
            std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
            // E.g. 40 entries surviving a sweep put the next sweep at 80 entries; 10 surviving
            // keep it at 64.
            sweepAt_ = std::max(kFewestBeforeSweep, 2 * pictures_.size());
        }
        std::shared_ptr<const CImage> shared(std::move(picture));
        pictures_.emplace(key, shared);
        return shared;
    }

private:
    std::mutex mutex_;
    std::unordered_multimap<std::size_t, std::weak_ptr<const CImage>> pictures_;
    std::size_t sweepAt_ = kFewestBeforeSweep;
};

} // namespace

std::shared_ptr<const CImage> SharedPicture(std::unique_ptr<CImage> picture) {
    if (!picture) {
        return nullptr;
    }
    static PicturePool pool;
    return pool.Share(std::move(picture));
}
