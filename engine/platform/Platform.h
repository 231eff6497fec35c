#pragma once
// platform — the device services the game calls.
//
// Contract in short:
//  - DataFolder: the per-user folder (save, analytics.jsonl) and the shipped content folder.
//  - AnalyticsClient::Instance(): Report(name, parameters) buffers; SendNow() writes the buffer as JSON
//    lines to analytics.jsonl; a failed write keeps every event for the next send.
//  - SocialClient::Instance(): a local client; Init calls back at once; ActivateApp records activations.
//  - Haptics: global switch and a light Pulse; silent without a device (and never opened headless).
//  - Toast::Show: Android's toast, a log line "ToastMessage: …" elsewhere.
//  - WebLink::Open: the system browser, for http(s) addresses only; anything else is refused and logged.
//  - AppLifecycle: hidden/shown, pause/resume, focus and quit callbacks, fed by SdlEventHub.
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/AnalyticsFileSink.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SocialClient.h"
#include "engine/platform/Toast.h"
#include "engine/platform/WebLink.h"
