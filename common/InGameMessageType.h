/*
 * Gathers the message ids as compile-time C strings, so senders and listeners can share one
 * spelling and a mistyped constant fails to compile. The ids are plain pointers: compare their
 * text, because == on const char* compares addresses, and equal literals need not share one.
 */
#pragma once
// The ids of the messages that travel through the message dispatcher. Every id equals its
// constant's name, except WIN_GAME: the run loop announces the end of a song as "END_GAME".

struct InGameMessageType {
    static constexpr const char* START_NEW_GAME = "START_NEW_GAME";
    static constexpr const char* WIN_GAME = "END_GAME";
    static constexpr const char* LOSE_GAME = "LOSE_GAME";
    static constexpr const char* CONTINUE_GAME = "CONTINUE_GAME";
    static constexpr const char* ON_CHANGE_STAGE = "ON_CHANGE_STAGE";
    static constexpr const char* ON_CHANGE_PHASE = "ON_CHANGE_PHASE";
    static constexpr const char* HIDE_TAP_ON_FOCUS = "HIDE_TAP_ON_FOCUS";
    // Begins with the whole text of HIDE_TAP_ON_FOCUS, so ids must be matched in full and not by
    // prefix.
    static constexpr const char* HIDE_TAP_ON_FOCUS_TUTORIAL = "HIDE_TAP_ON_FOCUS_TUTORIAL";
    static constexpr const char* STOP_ACTION_PHASE_MUSIC = "STOP_ACTION_PHASE_MUSIC";
    static constexpr const char* ENABLE_ANTIALIAS = "ENABLE_ANTIALIAS";
    static constexpr const char* AP_TUTORIAL_ACTION = "AP_TUTORIAL_ACTION";
    static constexpr const char* AP_SWIPE_TUTORIAL_ACTION = "AP_SWIPE_TUTORIAL_ACTION";
    static constexpr const char* AP_END_SHORT_TUTORIAL = "AP_END_SHORT_TUTORIAL";
    static constexpr const char* AP_SWIPE_END_SHORT_TUTORIAL = "AP_SWIPE_END_SHORT_TUTORIAL";
    static constexpr const char* GOT_NEW_SONG = "GOT_NEW_SONG";
    static constexpr const char* REQUEST_PERMISSION = "REQUEST_PERMISSION";
    // The spelling HIDED is part of the id; anything that writes the id as a literal has to use
    // the same form.
    static constexpr const char* HIDED_LOADING = "HIDED_LOADING";
    static constexpr const char* HIDED_DIALOG_RESULT_1 = "HIDED_DIALOG_RESULT_1";
    static constexpr const char* CONNECTED_WITH_GOOGLE_PLAY = "CONNECTED_WITH_GOOGLE_PLAY";
    static constexpr const char* UPDATE_SONGLIST_FROM_REMOTE_MODEL = "UPDATE_SONGLIST_FROM_REMOTE_MODEL";
    // Differs from the id above only in its last word, MODEL against VIEW; they are two separate
    // messages.
    static constexpr const char* UPDATE_SONGLIST_FROM_REMOTE_VIEW = "UPDATE_SONGLIST_FROM_REMOTE_VIEW";
    static constexpr const char* SHOW_DEBUG_CONSOLE = "SHOW_DEBUG_CONSOLE";
    static constexpr const char* SHOW_FPS = "SHOW_FPS";
};
