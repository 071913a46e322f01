// The modern view follows the game by its events (state/game_events.h):
// each token's way for its walk, the board's marks, the cash in the panel,
// and a notice of what would otherwise happen unseen (a business put into
// bankruptcy or taken out, an office built or sold, a player handed over,
// doubles). A notice is a short box that closes by itself (a key closes it
// sooner), shown as the next dialog opens or the dice are next thrown, and
// written as a `notice` transcript line. Nothing of it in the classic view.
#pragma once

// From the board's start-up on, the events are heard (the start-up calls it).
void WatchTheGame();
// The notices of what happened since the last ones, one box each; F1 in one
// opens the options once they are done.
void ShowPendingNotices();
// The player threw doubles and throws again: the rules know it, no event says it.
void NoticeThrowAgain(int player);

// Nothing heard, nothing pending (ResetScreen).
void ResetNotices();
