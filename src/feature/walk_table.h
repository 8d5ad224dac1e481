// The association table used by graph walks (source node -> result node):
// the feature layer's walks over structures, and the parser's over parse
// trees that share edges.  Open addressing on pointer keys; clearing
// costs as much as the entries it held, and the capacity is kept, so a warm
// table makes no allocations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trelvo {

class WalkTable {
public:
    // The value stored for pKey, or null.
    void* find(const void* pKey) const {
        if (aSlots_.empty()) return nullptr;
        for (std::size_t i = slotOf(pKey);; i = (i + 1) & uiMask_) {
            const Slot& slot = aSlots_[i];
            if (slot.pKey == pKey) return slot.pValue;
            if (!slot.pKey) return nullptr;
        }
    }

    bool contains(const void* pKey) const { return find(pKey) != nullptr; }

    // Stores pValue (not null) for pKey, replacing an earlier value.
    void insert(const void* pKey, void* pValue) {
        if ((auiUsed_.size() + 1) * 2 > aSlots_.size()) grow();
        for (std::size_t i = slotOf(pKey);; i = (i + 1) & uiMask_) {
            Slot& slot = aSlots_[i];
            if (slot.pKey == pKey) {
                slot.pValue = pValue;
                return;
            }
            if (!slot.pKey) {
                slot.pKey = pKey;
                slot.pValue = pValue;
                auiUsed_.push_back(static_cast<std::uint32_t>(i));
                return;
            }
        }
    }

    void clear() {
        for (std::uint32_t i : auiUsed_) aSlots_[i] = Slot{};
        auiUsed_.clear();
    }

    // Gives the storage back.
    void release() {
        std::vector<Slot>().swap(aSlots_);
        std::vector<std::uint32_t>().swap(auiUsed_);
        uiMask_ = 0;
    }

private:
    struct Slot {
        const void* pKey = nullptr;
        void* pValue = nullptr;
    };

    std::size_t slotOf(const void* pKey) const {
        std::uint64_t u = reinterpret_cast<std::uintptr_t>(pKey);
        u = (u >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(u >> 32) & uiMask_;
    }

    void grow() {
        std::vector<Slot> aOld;
        aOld.swap(aSlots_);
        std::size_t uiSize = aOld.empty() ? 64 : aOld.size() * 2;
        aSlots_.assign(uiSize, Slot{});
        uiMask_ = uiSize - 1;
        auiUsed_.clear();
        for (const Slot& slot : aOld)
            if (slot.pKey) insert(slot.pKey, slot.pValue);
    }

    std::vector<Slot> aSlots_;
    std::vector<std::uint32_t> auiUsed_;
    std::size_t uiMask_ = 0;
};

// Gives the storage of the feature layer's walk tables back.
void releaseFeatureWalkTables();

}  // namespace trelvo
