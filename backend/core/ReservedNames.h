#pragma once
// Names no player may take: the game's bot names (never, so a player cannot pass for a bot) and its staff
// names (only the operator gives them, to the staff's accounts). Read from a file the operator points to.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class ReservedNames {
public:
    ReservedNames() = default;
    ReservedNames(const std::vector<std::string>& botNames, const std::vector<std::string>& staffNames);
    // {"botNames": [...], "staffNames": [...]}; throws std::runtime_error with what is wrong.
    static ReservedNames FromFile(const std::string& path);

    bool IsBotName(std::string_view name) const;
    bool IsStaffName(std::string_view name) const;

private:
    std::set<std::string, std::less<>> m_bots;
    std::set<std::string, std::less<>> m_staff;
};

}  // namespace backend
