#pragma once
// Wires the online services into the layers below at start-up: the web API facade gets its
// backend client (ApiManager). The app calls Install once before the first scene; tests
// that talk to a backend call it too.
class OnlineServices {
public:
    static void Install();
};
