/*
 * Looks up catalogue entries by id and lists their names; both lists go through the same two
 * helpers, so attachments and cosmetics behave alike.
 */
#include "game/loadout/CustomizeData.h"

namespace game {

namespace {
// With three entries, ids 0 to 2 give a pointer, -1 and 3 give null. It points into the list, so
// growing or replacing that vector invalidates it.
const vx_AttachInfo* EntryOf(const std::vector<vx_AttachInfo>& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)] : nullptr;
}

std::vector<std::string> NamesOf(const std::vector<vx_AttachInfo>& list) {
    std::vector<std::string> names;
    names.reserve(list.size());
    for (const vx_AttachInfo& item : list) {
        names.push_back(item.Name);
    }
    return names;
}
}  // namespace

const vx_AttachInfo* CustomizeData::GetAttachment(std::int32_t ID) const {
    return EntryOf(AllAttachments, ID);
}

const vx_AttachInfo* CustomizeData::GetCosmetic(std::int32_t ID) const {
    return EntryOf(AllCosmatics, ID);
}

std::vector<std::string> CustomizeData::AllAttachmentStringList() const {
    return NamesOf(AllAttachments);
}

std::vector<std::string> CustomizeData::AllCosmeticStringList() const {
    return NamesOf(AllCosmatics);
}

}  // namespace game
