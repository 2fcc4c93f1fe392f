/*
 * Keeps the display strings as compile-time constants, so code refers to a text by name and its
 * wording changes in one place. Plain texts can be shown as they stand, while those with numbered
 * slots have to be formatted first, with an argument for each slot. Some also hold colour or size
 * tags and line breaks, so their label has to understand that markup. The finish-reason texts and
 * the mode texts can also be reached through static lookups, which hold no state and need no
 * set-up call.
 */
#pragma once
// The game's fixed user-facing texts, the text lookups by finish reason and by game-mode name, and the bot names.
// {0}, {1} ... are filled by the caller (engine::Format).
#include <array>
#include <string_view>

#include "game/core/FinishReason.h"

namespace game {

// The members are static, and static constexpr members are implicitly inline, so a new text needs
// only its line here and no definition in the source file. Each view refers to a string literal,
// which lives as long as the program, so a copy of the view can be stored without owning the
// characters.
class vx_GameTexts {
public:
    // No object can be made; the class serves only as a scope for its constants and lookups.
    vx_GameTexts() = delete;

    // Game-mode names and descriptions
    static constexpr std::string_view TDM = "Team Death Match";
    static constexpr std::string_view TDMDescription = "ELIMINATE ALL THE ENEMIES";
    // The lookup finds this text by the enumerator name "SND", not by the words shown, so
    // rewording it does not affect which mode is found.
    static constexpr std::string_view SND = "Bomb Defuse";
    static constexpr std::string_view SNDDescription = "PLANT THE DEFUSER OR ELIMINATE THEM ALL";
    static constexpr std::string_view CP = "Secure Area";
    static constexpr std::string_view CPDescription = "SECURE THE AREA OR ELIMINATE THEM ALL";
    // Like the other short names in this group, HR is also the name of a GameMode enumerator.
    // Inside this class the bare name means the text, so the enumerator has to be written as
    // GameMode::HR.
    static constexpr std::string_view HR = "Hostage Rescue";
    static constexpr std::string_view HRDescription = "PROTECT THE HOSTAGE OR ELIMINATE THEM ALL";
    static constexpr std::string_view GR = "Gun Game";
    static constexpr std::string_view GRDescription = "UPGRADE YOUR GUN TO WIN";
    static constexpr std::string_view HCTDM = "Realism Mode";
    static constexpr std::string_view HCTDMDescription = "LIMITED AMMO, NO HEALING, NO HUD";
    static constexpr std::string_view Conquest = "Conquest Mode";
    static constexpr std::string_view ConquestDescription = "SECURE THE POINT TO WIN";
    // This pair breaks the naming pattern of the group: the mode is GameMode::NightOps, so the id
    // to look up is "NightOps", while the constants start with NVG.
    static constexpr std::string_view NVGOps = "Night Ops";
    static constexpr std::string_view NVGDescription = "SEE THEM BEFORE THEY SEE YOU";

    // Game modes and matchmaking (lobby, room list, loading)
    static constexpr std::string_view Players = "Players";
    // The mode lookups never return this text or AllDescription, as they belong to no single
    // GameMode. Code that offers every mode at once has to use the two constants directly.
    static constexpr std::string_view AllMode = "ALL";
    static constexpr std::string_view AllDescription = "MATCH EVERY GAME MODES";
    // Filled with GetGameModeName("TDM") it reads "SELECTED GAME MODE - Team Death Match". An
    // unknown id yields an empty name, and the line then ends after the dash.
    static constexpr std::string_view MatchMakeGameModePrefix = "SELECTED GAME MODE - {0}";
    static constexpr std::string_view Casual = "MULTIPLAYER - CASUAL";
    // The two-line form of Casual: the line break replaces the dash, so the label needs room for
    // two lines.
    static constexpr std::string_view CasualMatchMake = "MULTIPLAYER\nCASUAL";
    static constexpr std::string_view Ranked = "MULTIPLAYER - RANKED";
    static constexpr std::string_view RankedMatchMake = "MULTIPLAYER\nRANKED";
    // The slot gives the time no unit or layout, so the argument decides how it looks: "1:30"
    // gives "ESTIMATE WAIT TIME 1:30".
    static constexpr std::string_view EstimateTimeFormat = "ESTIMATE WAIT TIME {0}";

    // Interaction prompts (action hub, objective modes, barricades)
    static constexpr std::string_view PickUpPrefix = "PICK UP <color=#70ABFF>{0}</color>";
    // Only the words inside the tag are coloured; "PRESS TO" keeps the label's own colour. The
    // opening and closing tags have to stay paired when the wording changes.
    static constexpr std::string_view PressPlant = "PRESS TO <color=#70ABFF>PLANT DEFUSER</color>";
    static constexpr std::string_view PressDefuse = "PRESS TO <color=#70ABFF>DEFUSE</color>";
    static constexpr std::string_view ReviveAlert = "PRESS TO <color=#70ABFF>REVIVE</color>";
    // The hostage prompts colour the object and leave the verb plain, the reverse of a prompt such
    // as ReviveAlert, where the verb is highlighted.
    static constexpr std::string_view ReviveHostage = "REVIVE <color=#70ABFF>HOSTAGE</color>";
    static constexpr std::string_view DropHostage = "DROP <color=#70ABFF>HOSTAGE</color>";
    static constexpr std::string_view PressBarricade = "PRESS TO <color=#70ABFF>BARRICADE</color>";
    static constexpr std::string_view PressReinforce = "PRESS TO <color=#70ABFF>REINFORCEMENT</color>";
    static constexpr std::string_view PressRemove = "PRESS TO <color=#70ABFF>REMOVE</color>";
    static constexpr std::string_view PressToxicBomb = "PRESS TO <color=#70ABFF>REMOVE TOXIC MINE</color>";

    // Score events and kill-feed causes (posted through the event hub)
    static constexpr std::string_view Killed = "Killed";
    // Holds the same text as Killed, so comparing strings cannot tell the two events apart. Code
    // that needs the difference has to carry it separately.
    static constexpr std::string_view KilledEnemy = "Killed";
    static constexpr std::string_view HeatShotBonus = "HeadShot";
    static constexpr std::string_view AssistBonus = "Assist";
    // The texts in this group have no slots, so points or player names have to be shown beside
    // them rather than formatted in.
    static constexpr std::string_view GadgetDestroyed = "Gadget Destroyed";
    static constexpr std::string_view TeamGadget = "Team Gadget";
    static constexpr std::string_view SpotBonus = "Spotted";
    static constexpr std::string_view Barricaded = "Barricaded";
    static constexpr std::string_view Reinforced = "Reinforced";
    static constexpr std::string_view TargetSight = "Target Sighted";
    static constexpr std::string_view NukeActive = "Nuke Bonus";
    // A score event, distinct from SecuredReason, which is the round-result text and reads "AREA
    // SECURED".
    static constexpr std::string_view AreaSecured = "Point Secured";
    static constexpr std::string_view HostageGrab = "Hostage Grabbed";
    static constexpr std::string_view FriendlyFire = "Friendly Fire";
    static constexpr std::string_view HostageKill = "Hostage Killed";
    // The words shown differ from the constant's name: the player reads "Killed In Action".
    static constexpr std::string_view CommittedSuicide = "Killed In Action";

    // Feed lines (feed channel, hostage mode, conquest points)
    static constexpr std::string_view JoinedInMatch = "Join In Match";
    static constexpr std::string_view LeftOfMatch = "Left this Match";
    // This line has no slot for a name, so whoever shows it has to put the player beside it.
    static constexpr std::string_view KickedByMod = "Has Been Kicked By Server";
    static constexpr std::string_view Banned = "Has Been Banned By Server";
    // The argument sits inside the tag and so turns white with the rest, unlike the hostage lines
    // below, where the name stays outside.
    static constexpr std::string_view JoinIn = "<color=white>Join Into {0}</color>";
    // The name stands before the tag and keeps the label's colour, or one passed in with it.
    // "Alex" gives "Alex Has The Hostage" with only the last three words white.
    static constexpr std::string_view HostagePicked = "{0} <color=white>Has The Hostage</color>";
    static constexpr std::string_view HostageDropped = "{0} <color=white>Has Dropped The Hostage</color>";
    static constexpr std::string_view HostageInjured = "{0} <color=white>Has Injured The Hostage</color>";
    // Names the player in the feed. The score event HostageKill and the round text
    // HostageKilledReason cover the same event without a slot.
    static constexpr std::string_view HostageKilled = "{0} <color=white>Killed The Hostage</color>";
    static constexpr std::string_view HostageRevived = "{0} <color=white>Has Revived The Hostage</color>";
    // The team goes first and the point second: "Delta" and "A" give "Delta Team Secured A".
    // Swapped arguments would still format, but read wrongly.
    static constexpr std::string_view ConquestPointPrefix = "{0} Team <color=white>Secured {1}</color>";
    // The slots are reversed, so the second argument is printed first: "Alex" and "Killed " give
    // "Killed Alex". No space stands between them, so one of the arguments has to bring it.
    static constexpr std::string_view LocalKillNotifierPrefix = "{1}{0}";
    // The brackets are inside the tag and take the speaker's colour; the spoken line after it does
    // not.
    static constexpr std::string_view SubtitlePrefix = "<color=#00B7FF>[{0}]</color> {1}";
    // Slot {1} is the name's colour as bare hex digits, because the template already holds the #.
    // With "ALL", "70ABFF", "Alex" and "hi" the result is "[ALL] Alex: hi", with "Alex:" in that
    // colour.
    static constexpr std::string_view ChatPrefix = "[{0}] <color=#{1}>{2}:</color> {3}";

    // In-match notices and heads-up texts
    static constexpr std::string_view GRPlayerWinning = "{0} | {1}/{2}";
    static constexpr std::string_view NooneScan = "NO ONE SPOTTED";
    static constexpr std::string_view SpottedText = "YOU'VE BEEN SPOTTED";
    static constexpr std::string_view CannotDeployText = "CAN NOT DEPLOY IN HERE";
    static constexpr std::string_view TeamLeader = "Team Leader";
    static constexpr std::string_view BoostCoolDown = "BOOST COOLDOWN";
    static constexpr std::string_view NukeAlreadyOn = "TACTICAL NUKE NOT AVAILABLE";
    // The fixed words are in capitals but the template does not change the argument: "Alex" gives
    // "Alex IS UNSTOPPABLE!". A name wanted in capitals has to be converted beforehand.
    static constexpr std::string_view UnstoppableNotice = "{0} IS UNSTOPPABLE!";
    // The colour here has eight hex digits where the prompts use six, so code that reads or
    // replaces these tags must not assume one length.
    static constexpr std::string_view KillCamText = "<color=#18FFFFFF>{0}</color> KILLED YOU";
    static constexpr std::string_view SpectateText = "YOU ARE SPECTATING <color=#18FFFFFF>{0}</color>";
    static constexpr std::string_view RevivingText = "<color=#18FFFFFF>{0}</color> IS REVIVING YOU";
    static constexpr std::string_view SelectedSpawn = "SELECTED POINT <color=#18FFFFFF>{0}</color>";
    static constexpr std::string_view ForceEndText = "THIS GAME WILL END IN <color=#18FFFFFF>{0}</color>";
    // The warning and its countdown share one label. The value goes on the second line, in red at
    // size 25, and the inner size tag closes before the outer colour tag.
    static constexpr std::string_view DeadZoneText =
        "RETURN TO THE BATTLE ZONE!\n<color=red><size=25>{0}</size></color>";
    static constexpr std::string_view LevelUpText = "LEVEL UP";
    // Despite "Prefix" in the name this is a complete template, as are the other Prefix constants.
    // Appending the value instead of formatting it would leave a literal {0} on screen.
    static constexpr std::string_view LevelNamePrefixLong = "LEVEL <color=#00C7FF>{0}</color>";
    // The short form for tight spaces: level 12 gives "LV. 12", with only the number coloured.
    static constexpr std::string_view LevelNamePrefix = "LV. <color=#00C7FF>{0}</color>";
    static constexpr std::string_view MVPScoreText = "SCORE {0}";
    // No unit follows the slot, so 10 gives "RETURNING TO MAIN MENU IN 10"; a unit, if wanted, has
    // to come with the argument.
    static constexpr std::string_view FinalRounds = "RETURNING TO MAIN MENU IN {0}";

    // Rounds and match result (round banner, result notice, end screen)
    static constexpr std::string_view RoundText = "ROUND {0}";
    static constexpr std::string_view TeamPrefix = "{0} TEAM";
    // Identical to RoundText, so a change of wording has to be made in both to keep them alike.
    // The number is shown as passed: a round counted from zero needs one added first, so index 2
    // is passed as 3.
    static constexpr std::string_view RoundPrefix = "ROUND {0}";
    static constexpr std::string_view AttackSide = "ATTACK";
    static constexpr std::string_view DefendSide = "DEFEND";
    static constexpr std::string_view RoundWon = "ROUND WIN";
    static constexpr std::string_view RoundLoss = "ROUND LOSS";
    static constexpr std::string_view RoundDraw = "ROUND DRAW";
    // From here to HostageReason the texts are the results of GetReasonText. A new finish reason
    // needs a constant here and a case in that switch, otherwise its result is empty.
    static constexpr std::string_view TimeUpReason = "TIME UP";
    static constexpr std::string_view PlantReason = "DEFUSED THE BOMB";
    static constexpr std::string_view DefuseReason = "DEFUSER DEFUSED";
    static constexpr std::string_view SecuredReason = "AREA SECURED";
    static constexpr std::string_view EliminateReason = "TEAM ELIMINATED";
    static constexpr std::string_view SurrenderReason = "TEAM SURRENDER";
    static constexpr std::string_view HostageKilledReason = "HOSTAGE KILLED";
    // Returned for FinishReason::HostageRescue; HostageKilledReason above belongs to
    // HostageKilled.
    static constexpr std::string_view HostageReason = "HOSTAGE RESCUED";
    // These six captions form three pairs of win and loss. GetReasonText does not cover them, so
    // the code showing the result has to choose the pair and the side.
    static constexpr std::string_view NormalWin = "FLAWLESS VICTORY";
    static constexpr std::string_view NormalDefeat = "CHOKED DEFEAT";
    static constexpr std::string_view HardFought = "HARD FOUGHT VICTORY";
    static constexpr std::string_view HardLose = "HEARTBREAKING DEFEAT";
    static constexpr std::string_view TotalWin = "FORFEIT VICTORY";
    static constexpr std::string_view TotalLose = "TOTAL DEFEAT";

    // Objective announcements of the round modes
    static constexpr std::string_view FindTarget = "FIND AND ";
    // The Prepare texts have no slots and can be shown directly, while some of the Action texts
    // below have to be formatted first.
    static constexpr std::string_view HRPrepareAttackerText = "FIND THE HOSTAGE";
    static constexpr std::string_view HRPrepareDefenderText = "SECURE THE HOSTAGE";
    static constexpr std::string_view CPPrepareAttackerText = "SEARCH FOR THE CONTAINER";
    static constexpr std::string_view CPPrepareDefenderText = "SECURE THE CONTAINER";
    static constexpr std::string_view BDPrepareAttackerText = "SEARCH FOR THE BOMB";
    static constexpr std::string_view BDPrepareDefenderText = "SECURE THE BOMB";
    // The slot takes an optional opening. With FindTarget it reads "FIND AND GRAB THE HOSTAGE OR
    // ELIMINATE THEM ALL"; with an empty argument it starts at "GRAB". FindTarget ends in a space
    // because the template has none after the slot.
    static constexpr std::string_view HRActionAttackerText = "{0}GRAB THE HOSTAGE OR ELIMINATE THEM ALL";
    static constexpr std::string_view HRActionDefenderText = "SECURE THE HOSTAGE OR ELIMINATE THEM ALL";
    // There is one Action text for this mode rather than one per side, so only the opening passed
    // in can make a difference between them.
    static constexpr std::string_view CPActionText = "{0}SECURE THE CONTAINER OR ELIMINATE THEM ALL";
    static constexpr std::string_view BDActionAttackerText = "{0}PLANT THE DEFUSER OR ELIMINATE THEM ALL";
    // Has no slot, so an opening such as FindTarget cannot be added by formatting.
    static constexpr std::string_view BDActionDefenderText = "SECURE THE BOMB OR ELIMINATE THEM ALL";

    // Vote kick
    static constexpr std::string_view KickConfirmation = "{0} HAS BEEN KICKED!";
    // Takes the same single argument as KickConfirmation, so the outcome only decides which
    // template is used.
    static constexpr std::string_view KickFailed = "{0} HAS NOT BEEN KICKED!";
    static constexpr std::string_view VoteBy = "VOTE BY: {0}";
    // The quotes belong to the template, so the name is passed without them: "Alex" gives "KICK
    // 'Alex'?".
    static constexpr std::string_view KickQuestion = "KICK '{0}'?";
    static constexpr std::string_view YouVote = "YOU VOTE {0}";

    // In-match player menu and leaving
    static constexpr std::string_view MutePlayer = "MUTE PLAYER";
    // Worded as the action and not as the state, so it suits a player who is muted at that moment.
    static constexpr std::string_view UnmutePlayer = "UNMUTE PLAYER";
    static constexpr std::string_view ReportNoReason = "SELECT THE REASON!";
    static constexpr std::string_view LeaveAlert = "ARE YOU SURE THAT YOU WANT TO LEAVE?";
    // The three leave questions differ in what happens to the party, so the choice depends on
    // whether the local player is in one and leads it.
    static constexpr std::string_view LeaveAlertPartyLeader = "IF YOU LEAVE, ALL PARTY MEMBERS WILL BE PULL OUT";
    static constexpr std::string_view LeaveAlertParty = "IF YOU LEAVE, YOU ALSO LEAVING THE PARTY.";

    // Sign-in, connection and lobby
    static constexpr std::string_view NoRoomsCreated = "SESSION NOT FOUND";
    static constexpr std::string_view ConnectingToServer = "CONNECTING TO THE SERVER...";
    static constexpr std::string_view SyncingServer = "SYNCING TO THE SERVER...";
    static constexpr std::string_view GettingFromServer = "GETTING DATA FROM THE SERVER...";
    static constexpr std::string_view LoadingLocalContent = "PREPARING CONTENT...";
    // A separate text from ConnectingToServer, so the player can tell the two connection steps
    // apart.
    static constexpr std::string_view ConnectingToGameServer = "CONNECTING TO THE GAME SERVER...";
    static constexpr std::string_view LoadingText = "LOADING";
    static constexpr std::string_view ResetUserData = "RESET K/D & W/L STATS";
    // The 4 is part of the text and only the number present is passed: 2 gives "WAITING FOR OTHER
    // PLAYERS 2/4...". A different match size needs this text changed as well.
    static constexpr std::string_view WaitingMatchState = "WAITING FOR OTHER PLAYERS {0}/4...";
    static constexpr std::string_view MatchStartsIn = "MATCH STARTS IN <color=#18FFFFFF>{0}</color>";
    // The heading keeps the label's size and colour, while the score goes on a second line in
    // white at size 40.
    static constexpr std::string_view RankedScorePrefix = "YOUR SCORE\n<size=40><color=white>{0}</color></size>";
    // Only the dashes are fixed; the order of the three values is the order of the arguments.
    static constexpr std::string_view MatchInfoPrefix = "{0}-{1}-{2}";
    static constexpr std::string_view PrivateRoomNotice = "ENTER ROOM PASSWORD TO JOIN";
    static constexpr std::string_view PrivateRoomError = "PASSWORD IS INVAID, PLEASE CHECK IT AGAIN";
    static constexpr std::string_view SessionClosed = "THIS SESSION IS CLOSED";
    static constexpr std::string_view LogOutAlert = "ARE YOU SURE THAT YOU WANT TO LOG OUT?";
    static constexpr std::string_view ChangeUsernameNotice = "CHANGE USERNAME";
    static constexpr std::string_view NickNameNull = "PLAYER NAME CAN NOT BE NULL!";
    // The argument completes the sentence, so it has to be a phrase that reads well after "DUE
    // TO".
    static constexpr std::string_view BanReasonText = "YOU ARE BANNED DUE TO {0}";
    // Worded for a remaining time, not for a calendar day, since the argument follows "IN".
    static constexpr std::string_view BanExpiresText = "BAN EXPIRES IN {0}";
    static constexpr std::string_view AdsFailedToLoad = "FAILED TO LOAD ADS";
    static constexpr std::string_view AdsRewarded = "SUCCESSFULLY REWARDED";
    static constexpr std::string_view AdsClosed = "USER CLOSED THE ADS";

    // Party
    static constexpr std::string_view LeaveParty = "ARE YOU SURE THAT YOU WANT TO LEAVE THIS PARTY?";
    static constexpr std::string_view KickMember = "ARE YOU SURE THAT YOU WANT TO KICK THIS MEMBER?";
    static constexpr std::string_view PartyMemberFull = "YOU CAN'T SEND INVITE ANYMORE";
    static constexpr std::string_view JoinedParty = "PARTY JOINED";
    // In this group the texts with a slot speak about another member, and the ones without it
    // address the local player.
    static constexpr std::string_view InvitePreset = "{0} INVITED YOU";
    static constexpr std::string_view PlayerJoinedParty = "{0} JOINED YOUR PARTY";
    static constexpr std::string_view LeftParty = "YOU LEFT THE PARTY";
    // The counterpart of LeftParty for the members who stay: "Alex" gives "Alex LEFT THE PARTY".
    static constexpr std::string_view LeftPartyPreset = "{0} LEFT THE PARTY";
    static constexpr std::string_view KickedParty = "KICKED BY PARTY LEADER";
    // For the remaining members, while KickedParty is worded for the one removed. It matches
    // KickConfirmation of the vote kick except for the exclamation mark.
    static constexpr std::string_view KickedPartyPreset = "{0} HAS BEEN KICKED";
    static constexpr std::string_view PartyLeaderNotice = "YOU ARE THE PARTY LEADER";

    // Friends
    static constexpr std::string_view FriendWindow = "ADD NEW FRIENDS AND HAVE FUN WITH THEM";
    // The limit itself is not in the text, so it can change without an edit here.
    static constexpr std::string_view MaxFriendNotice = "ERROR : MAX FRIEND COUNT REACHED";
    static constexpr std::string_view FriendYourselfNotice = "YOU CAN'T ADD YOURSELF";
    static constexpr std::string_view UserNotExist = "USER NOT EXIST!";

    // Clans and shared operation results
    static constexpr std::string_view MainClanPrefix = "FAVORITE CLAN\n<size=35><color=white>{0}</color></size>";
    // Laid out like RankedScorePrefix, with the value on its own line at size 40; MainClanPrefix
    // uses 35.
    static constexpr std::string_view ClanScorePrefix = "CLAN SCORE\n<size=40><color=white>{0}</color></size>";
    static constexpr std::string_view ClanNameNull = "CLAN NAME CAN NOT BE NULL!";
    static constexpr std::string_view JoinClanNotice = "SEND CLAN JOIN REQUEST";
    static constexpr std::string_view InviteClanNotice = "SEND CLAN INVITATION";
    static constexpr std::string_view LeaveClanNotice = "ARE YOU SURE THAT YOU WANT TO LEAVE THIS CLAN?";
    static constexpr std::string_view DeleteClanNotice = "ARE YOU SURE THAT YOU WANT TO DELETE THIS CLAN?";
    static constexpr std::string_view UpdateClanNotice = "ARE YOU SURE THAT YOU WANT TO UPDATE THE CLAN INFO?";
    // The detail of the failure goes on the second line; an empty argument leaves that line blank.
    static constexpr std::string_view FailedToCreateClan = "Failed To Create Clan \n{0}";
    static constexpr std::string_view ClanNotFound = "CLAN NOT FOUND";
    // The date goes in as three separate parts. One ready-made date text would fill only {0} and
    // leave the other two slots without a value.
    static constexpr std::string_view RequestSent = "Request Sent. This Request Will Be Expire in {0}.{1}.{2}";
    static constexpr std::string_view FailedToSendRequest = "FAILED TO SEND REQUEST";
    static constexpr std::string_view ClanFailedLoad = "FAILD TO LOAD CLAN DATA";
    static constexpr std::string_view DeleteFailed = "FAILED TO DELETE";
    static constexpr std::string_view LeaveFailed = "FAILED TO LEAVE";
    // Only the dots are fixed. The parts appear in argument order and the slots ask for no
    // padding, so 5, 6 and 7 give "5.6.7"; leading zeros have to come with the arguments.
    static constexpr std::string_view MMDDYYPreset = "{0}.{1}.{2}";
    // Names no operation, so it fits any success; OperationFailed is its counterpart.
    static constexpr std::string_view OperationDone = "SUCCESSFULLY DONE";
    static constexpr std::string_view OperationFailed = "FAILED TO OPERATE";

    // Purchases
    static constexpr std::string_view EnoughCredit = "YOU DO NOT HAVE ENOUGH CREDITS TO PURCHASE THIS!";
    // Despite its name this is the refusal, for a balance that does not cover the price.
    // EnoughGold is the same for the other currency.
    static constexpr std::string_view EnoughGold = "YOU DO NOT HAVE ENOUGH GOLD TO PURCHASE THIS!";
    // The question stays in the label's own style, and the argument follows on a second line in
    // orange at size 20.
    static constexpr std::string_view PurchaseNotice =
        "DO YOU REALLY WANT TO PURCHASE THIS ITEM?\n<size=20><color=orange>{0}</color></size>";

    // Declared for texts nothing shows yet
    static constexpr std::string_view PlusText = "+{0}";
    // Adds colour but no sign, unlike PlusText: a loss of 5 has to be passed as -5 to show its
    // minus, while 5 passed to PlusText already shows "+5".
    static constexpr std::string_view MinusText = "<color=red>{0}</color>";
    static constexpr std::string_view RampageNotice = "{0} IS RAMPAGE!";
    static constexpr std::string_view MVPDownNotice = "MVP Down By {0}!";
    static constexpr std::string_view InvitationSent = "INVITATION SENT";
    static constexpr std::string_view AvatarLinkNull = "AVATAR LINK CAN NOT BE NULL!";
    static constexpr std::string_view ChangeAvatarNotice = "CUSTOMIZE YOUR AVATAR";
    static constexpr std::string_view AddFriendNotice = "ADD NEW FRIEND";
    static constexpr std::string_view AlreadyFriendNotice = "YOU ALREADY ADDED THIS USER";
    // The 99 is fixed in the text and only the current count is passed: 12 gives "12/99".
    static constexpr std::string_view ClanMemberPrefix = "{0}/99";
    static constexpr std::string_view DeleteSuccess = "SUCCESSFULLY DELETED";

    // The round-result text of a reason; empty for None and for any value outside the table.
    static std::string_view GetReasonText(FinishReason m_Reason);
    // The display name and the description of a mode by its name as the room property "GameMode" carries it
    // (exact, case-sensitive); empty for any other text.
    static std::string_view GetGameModeName(std::string_view id);
    // Uses the same table as GetGameModeName, so for an unknown id both results are empty and
    // testing one of them is enough.
    static std::string_view GetGameModeDescription(std::string_view id);

    // Given names the bot manager draws bot display names from; the back end reserves them (see
    // assets/backend/reserved-names.json).
    static constexpr std::array<std::string_view, 86> RandomNames = {
        "Aaron",  "Adam",    "Adrian", "Alan",    "Albert", "Alex",   "Amir",   "Andre",  "Anton",  "Arthur", "Axel",
        "Boris",  "Brandon", "Bruno",  "Caleb",   "Carlos", "Cedric", "Chris",  "Colin",  "Conor",  "Damian", "Daniel",
        "Dario",  "David",   "Dennis", "Diego",   "Dmitri", "Dylan",  "Edgar",  "Elias",  "Emil",   "Enzo",   "Eric",
        "Ethan",  "Felix",   "Frank",  "Gabriel", "Gavin",  "Greg",   "Hector", "Henry",  "Hugo",   "Ivan",   "Jack",
        "Jakob",  "James",   "Jason",  "Joel",    "Jonas",  "Julian", "Karim",  "Kevin",  "Kyle",   "Lars",   "Leon",
        "Liam",   "Logan",   "Lucas",  "Marco",   "Marcus", "Mason",  "Mateo",  "Milan",  "Nathan", "Nico",   "Noah",
        "Oliver", "Omar",    "Oscar",  "Owen",    "Pablo",  "Pavel",  "Peter",  "Rafael", "Ramon",  "Ryan",   "Samuel",
        "Sergio", "Simon",   "Stefan", "Theo",    "Tomas",  "Victor", "Wesley", "Yusuf",  "Zane"};
};

}  // namespace game
