/*
 * Reads a level's tutorial entries into its data and later makes a marker from each. An entry is
 * appended only when its kind and the positions that kind needs hold up, and is dropped otherwise.
 * A stray fingerEnd or an overlong text is reported but keeps the step. The order of the list
 * becomes the order of the steps.
 */
#include "game/tutorial/TutorialLevelKind.h"

#include "game/content/LevelFields.h"
#include "game/content/TutorialTemplates.h"

namespace fl {

namespace {

constexpr int kMaxTutorialSteps = 32;
// Counted in bytes, so a hint with multi-byte characters reaches it with fewer letters.
constexpr size_t kMaxHintLength = 200;

// The match is exact, including case. A new kind has to be added here and to the list of names in
// Read's message.
std::optional<TutorialStepKind> ParseTutorialStepKind(const std::string& text) {
    if (text == "TapOnResourcePack") return TutorialStepKind::TapOnResourcePack;
    if (text == "SendUnits") return TutorialStepKind::SendUnits;
    if (text == "BuildEnvironment") return TutorialStepKind::BuildEnvironment;
    return std::nullopt;
}

}  // namespace

void TutorialLevelKind::Read(const JsonReader& root, LevelReadContext& context) {
    LevelData& level = context.level;
    root.ForEach("tutorial", [&](const JsonReader& t) {
        t.AllowOnly({"kind", "position", "fingerEnd", "text"});
        // Counts accepted steps, so dropped entries use up no place. Once 32 are in, each further
        // entry is reported and refused.
        if (static_cast<int>(level.tutorial.size()) >= kMaxTutorialSteps) {
            t.Problem("", "expected at most " + std::to_string(kMaxTutorialSteps) + " tutorial steps");
            return;
        }
        TutorialStepData step;
        const std::string kindText = t.String("kind", "", true);
        auto kind = ParseTutorialStepKind(kindText);
        if (!kind) {
            if (t.HasText("kind"))
                t.Problem("kind", "unknown tutorial step \"" + kindText +
                                      "\"; expected one of TapOnResourcePack, SendUnits, BuildEnvironment");
            return;
        }
        step.kind = *kind;
        auto position = LevelFields::ReadPoint(t, "position");
        // The ground check dereferences the point, so it must come second; the short circuit skips
        // it when no point was read.
        if (!position || !LevelFields::CheckOnGround(t, "position", *position, level)) return;
        step.position = *position;
        if (step.kind == TutorialStepKind::SendUnits) {
            auto end = LevelFields::ReadPoint(t, "fingerEnd");
            if (!end || !LevelFields::CheckOnGround(t, "fingerEnd", *end, level)) return;
            step.fingerEnd = *end;
        } else if (t.Has("fingerEnd")) {
            // No return here: the step is complete without the value, which is simply not read.
            t.Problem("fingerEnd", "expected no fingerEnd: only a SendUnits step has a finger");
        }
        step.text = t.String("text", "");
        if (step.text.size() > kMaxHintLength) {
            t.Problem("text", "expected a hint of at most " + std::to_string(kMaxHintLength) + " bytes");
            // The hint is cut after being reported, so one of 230 bytes keeps its first 200.
            step.text.resize(kMaxHintLength);
        }
        level.tutorial.push_back(step);
    });
}

void TutorialLevelKind::Build(const LevelData& level, LevelBuildContext& context) {
    // Step numbers start at 1 to match the saved tutorial stage: three entries become steps 1, 2
    // and 3.
    for (size_t i = 0; i < level.tutorial.size(); ++i)
        TutorialTemplates::MakeStep(level.tutorial[i], static_cast<int>(i) + 1, context.map);
}

}  // namespace fl
