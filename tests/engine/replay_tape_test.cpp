/*
 * Checks that a run can be recorded on a tape, stored, read back exactly, refused when damaged and
 * replayed with the same outcome. Format tests build a tape by hand, encode it as a header
 * followed by chunks, and decode it whole, spoiled or cut. Replay tests drive an Engine: a
 * TapeRecorder notes steps, input, application events and clock reads, and a TapePlayer later
 * feeds them to a new engine. The step for a frame has to come from the recorder or player before
 * Engine::Frame is called with it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/OutsideValues.h"
#include "engine/input/Input.h"
#include "engine/replay/BuildId.h"
#include "engine/replay/ByteText.h"
#include "engine/replay/Tape.h"
#include "engine/replay/TapePlayer.h"
#include "engine/replay/TapeRecorder.h"

namespace engine {
namespace {

TEST(TapeSteps, TheVirtualFrameStaysExactAndLongFramesAreClamped) {
  // Compared as exact floats: a step that came back slightly different would let a replay drift
  // from its run.
  EXPECT_EQ(Tape::StepSeconds(Tape::StepUnits(Time::kVirtualFrame)), Time::kVirtualFrame);
  EXPECT_EQ(Tape::StepUnits(Time::kVirtualFrame), 100);
  // Negative time becomes a step of zero, and anything over the longest frame is stored as that
  // longest frame.
  EXPECT_EQ(Tape::StepUnits(-1.f), 0);
  EXPECT_EQ(Tape::StepUnits(3.f), Tape::StepUnits(Time::kMaxFrame));
  Tape tape;
  // Only neighbours that are equal join: three of 100, one of 97 and two of 100 make three runs
  // for six frames.
  for (uint16_t u : {100, 100, 100, 97, 100, 100}) tape.AddStep(u);
  ASSERT_EQ(tape.steps.size(), 3u);  // runs of equal steps
  EXPECT_EQ(tape.frameCount(), 6);
}

// Fills every part of a tape with values that are easy to tell from defaults. It has three frames,
// so the inputs, events and checkpoint carry frame numbers from 1 to 3; decoding refuses input
// beyond the last frame.
Tape SampleTape() {
  Tape tape;
  tape.buildId = "abc123-def";
  tape.start = {{"seed", 42}, {"entries", Json::array({Json::array({"Current_Ball", "i", 3})})}};
  tape.end = {{"score", 1234}, {"board", "ffee"}};
  tape.AddStep(100);
  tape.AddStep(100);
  tape.AddStep(117);
  Input::PendingEvent move;
  move.kind = Input::EventKind::MouseMove;
  move.pos = {123.456f, 0.1f};
  Input::PendingEvent up;
  up.kind = Input::EventKind::FingerUp;
  up.device = -2;
  up.finger = 5;
  up.canceled = true;
  up.drivesPointer = false;
  tape.inputs = {{1, move}, {3, up}};
  tape.appEvents = {{2, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0}, {3, SDL_QUIT, 0, 0, 0}};
  // Outside values carry no frame number. They are handed back in the order they were read, so
  // their order must survive storage.
  tape.outside = {{OutsideValues::Kind::WallClockMicros, 1798000000123456},
                  {OutsideValues::Kind::ClockSeed, -77},
                  {OutsideValues::Kind::HostAnswer, 1}};
  tape.checkpoints = {{2, {1, 10, 3, 2}}};
  return tape;
}

TEST(TapeFile, EncodesAndDecodesEveryPartExactly) {
  const Tape tape = SampleTape();
  std::string error;
  // A failed decode gives an empty result and puts the reason in error, so the result is tested
  // before use.
  auto back = Tape::Decode(tape.Encode(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->buildId, tape.buildId);
  EXPECT_EQ(back->start, tape.start);
  EXPECT_EQ(back->end, tape.end);
  EXPECT_EQ(back->frameCount(), 3);
  ASSERT_EQ(back->inputs.size(), 2u);
  EXPECT_EQ(back->inputs[0].event.pos.x, 123.456f);  // bit for bit, or aims drift
  EXPECT_EQ(back->inputs[1].event.kind, Input::EventKind::FingerUp);
  EXPECT_TRUE(back->inputs[1].event.canceled);
  EXPECT_FALSE(back->inputs[1].event.drivesPointer);
  EXPECT_EQ(back->inputs[1].event.finger, 5);
  ASSERT_EQ(back->appEvents.size(), 2u);
  EXPECT_EQ(back->appEvents[0].windowEvent, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_EQ(back->outside.size(), 3u);
  EXPECT_EQ(back->outside[2].kind, OutsideValues::Kind::HostAnswer);
  EXPECT_EQ(back->outside[0].value, 1798000000123456);
  EXPECT_EQ(back->outside[1].value, -77);
  EXPECT_EQ(back->checkpoints, tape.checkpoints);
}

struct Refusal {
  const char* name;
  // A plain function pointer, so the lambdas below cannot capture anything. It receives a valid
  // encoded tape and returns the spoiled one; some ignore the input and forge a whole file.
  std::string (*spoil)(std::string);
  // A piece of the expected message, not the full text.
  const char* reason;
};

class TapeRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TapeRefusal, IsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(Tape::Decode(GetParam().spoil(SampleTape().Encode()), error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// A record made of these chunks after the header (each a JSON object).
std::string Forged(std::initializer_list<Json> chunks) {
  std::string file = Tape::FileHeader("abc123-def");
  // EncodeChunk wraps the forged content correctly, so Decode gets past its digest check and has
  // to refuse the content itself.
  for (const Json& c : chunks) file += Tape::EncodeChunk(c);
  return file;
}

// Nested(2) gives [[1]].
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// The early cases damage the bytes or the framing of a file, while the forged ones are well framed
// but hold content that breaks a rule. Each must fail with its own reason, which shows that the
// intended check stopped it and not an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Records, TapeRefusal,
    ::testing::Values(
        Refusal{"empty", [](std::string) { return std::string(); }, "not a replay record"},
        Refusal{"junk", [](std::string) { return std::string("\x89PNG\r\n\x1a\n junk"); }, "not a replay record"},
        Refusal{"old_format", [](std::string) { return std::string("TAMBLOR REPLAY 1\nbuild x\n"); }, "another version"},
        Refusal{"header_only", [](std::string) { return Tape::FileHeader("x"); }, "truncated"},
        Refusal{"start_cut_short", [](std::string s) { return s.substr(0, s.find("chunk") + 30); }, "truncated"},
        Refusal{"flipped_byte", [](std::string s) { s[s.size() - 10] ^= 0x20; return s; }, "digest"},
        Refusal{"trailing_junk", [](std::string s) { return s + "x"; }, "after its end"},
        Refusal{"huge_claim",
                [](std::string s) {
                  // Keeps the real header and claims a huge chunk with nothing behind it. The
                  // claim must be refused as it stands, not used to reserve memory or wait for
                  // data.
                  auto at = s.find("chunk ");
                  return s.substr(0, at) + "chunk 99999999999 99999999999 00\n";
                },
                "damaged"},
        Refusal{"no_start_first", [](std::string) { return Forged({{{"steps", Json::array()}}}); }, "begin with its start"},
        Refusal{"months_of_frames",
                [](std::string) {
                  // A few bytes claim a million million frames, so the count has to be checked
                  // before anything walks through them.
                  return Forged({{{"start", Json::object()}}, {{"steps", Json::array({Json::array({100, 1'000'000'000'000})})}}});
                },
                "frame step"},
        Refusal{"frames_add_up_past_the_bound",
                [](std::string) {
                  // Each run alone is within the limit but the two together are twice the limit,
                  // so the total must be checked as well.
                  const Json run = Json::array({100, Tape::kMaxFrames});
                  return Forged({{{"start", Json::object()}}, {{"steps", Json::array({run, run})}}});
                },
                "more than"},
        Refusal{"input_past_the_frames",
                [](std::string) {
                  // One run of 5 frames, with an input placed in frame 9.
                  return Forged({{{"start", Json::object()}},
                                 {{"steps", Json::array({Json::array({100, 5})})},
                                  {"inputs", Json::array({Json::array({9, 0, 1.0, 2.0, 0, 0, 2})})}}});
                },
                "within its 5 frames"},
        Refusal{"bad_input_kind",
                [](std::string) {
                  return Forged({{{"start", Json::object()}}, {{"inputs", Json::array({Json::array({0, 99, 1.0, 2.0, 0, 0, 2})})}}});
                },
                "input event"},
        Refusal{"nested_deep",
                [](std::string) {
                  // The text is put together by hand, so the test itself never builds a value
                  // 100000 levels deep; Decode must stop before following it down.
                  return Tape::FileHeader("x") + Tape::EncodeChunkText("{\"start\":{\"x\":" + Nested(100000) + "}}");
                },
                "nested too deep"},
        Refusal{"unknown_part", [](std::string) { return Forged({{{"start", Json::object()}, {"extra", 1}}}); }, "unknown part"}),
    [](const ::testing::TestParamInfo<Refusal>& test) { return std::string(test.param.name); });

// A run cut while it was written keeps every whole chunk, and says it was cut.
TEST(TapeFile, ACutRecordKeepsWhatWasFlushed) {
  Tape tape = SampleTape();
  const std::string whole = tape.Encode();
  // The end chunk is the last one, so cutting at the last chunk marker leaves only complete
  // chunks.
  const std::string flushed = whole.substr(0, whole.rfind("chunk "));  // the end chunk never came
  // Three ways to be cut: exactly between chunks, inside a chunk's first line, and 50 characters
  // into the end chunk. The incomplete tail is dropped and the frames before it stay.
  for (const std::string& file : {flushed, flushed + "chunk 40 90 abc", flushed + whole.substr(whole.rfind("chunk "), 50)}) {
    std::string error;
    auto back = Tape::Decode(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(back->cut);
    EXPECT_EQ(back->frameCount(), 3);
    EXPECT_EQ(back->checkpoints, tape.checkpoints);
  }
  std::string error;
  // The cut flag comes from the missing end chunk, so the complete file must not set it.
  EXPECT_FALSE(Tape::Decode(whole, error)->cut);
}

// Streamed in pieces, a record reads back as one.
TEST(TapeFile, ChunksAppendInOrder) {
  Tape first = SampleTape(), second = SampleTape();
  // Frame numbers count from the start of the run and not of the chunk. The second piece follows
  // three frames, so its checkpoint at 2 becomes 5.
  for (auto& in : second.inputs) in.frame += 3;
  for (auto& c : second.checkpoints) c.frame += 3;
  for (auto& a : second.appEvents) a.frame += 3;
  // The start comes first and the end last. Played chunks add their steps and inputs in file
  // order, and a notes chunk may stand between them.
  const std::string file = Tape::FileHeader(first.buildId) + Tape::EncodeChunk(first.StartChunk()) +
                           Tape::EncodeChunk(first.PlayedChunk()) + Tape::EncodeChunk(second.PlayedChunk()) +
                           Tape::EncodeChunk(Json{{"notes", {{"watch_from", 3}}}}) + Tape::EncodeChunk(first.EndChunk());
  std::string error;
  auto back = Tape::Decode(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_FALSE(back->cut);
  EXPECT_EQ(back->frameCount(), 6);
  EXPECT_EQ(back->inputs.size(), 4u);
  EXPECT_EQ(back->checkpoints.back().frame, 5);
  EXPECT_EQ(back->notes["watch_from"], 3);
  EXPECT_EQ(back->end, first.end);
}

// Text that is not UTF-8 (a stored value, typed text) goes into a record byte for byte.
TEST(TapeFile, CarriesTextThatIsNotUtf8ByteForByte) {
  Tape tape = SampleTape();
  // The length is given because these are raw bytes, and the literal is split so that the b does
  // not join the hex escape before it.
  const std::string bytes("a\xff" "b\xc0\x80z", 6);
  tape.inputs[0].event.text = bytes;
  tape.start["stored"] = ByteText::ToJson(bytes);
  std::string error;
  auto back = Tape::Decode(tape.Encode(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->inputs[0].event.text, bytes);
  std::string stored;
  ASSERT_TRUE(ByteText::FromJson(back->start["stored"], stored));
  EXPECT_EQ(stored, bytes);
  // Text that is valid UTF-8 stays an ordinary JSON string; only other bytes need the special
  // form.
  EXPECT_EQ(ByteText::ToJson("plain ü"), Json("plain ü"));
  // In order: an encoded surrogate, a value above U+10FFFF, a sequence cut short, and a
  // continuation byte with no lead.
  for (const char* bad : {"\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"}) EXPECT_FALSE(ByteText::IsUtf8(bad)) << bad;
}

TEST(TapeFile, AMissingFileOrOneThatIsNotAFileIsNamed) {
  std::string error;
  EXPECT_FALSE(Tape::ReadFile("/nonexistent/run.tamrep", error));
  EXPECT_NE(error.find("there is no replay record at /nonexistent/run.tamrep"), std::string::npos) << error;
  // The path exists but is a directory, so it must get a different message from a missing file.
  EXPECT_FALSE(Tape::ReadFile("/tmp", error));
  EXPECT_NE(error.find("/tmp is not a regular file"), std::string::npos) << error;
}

// What a run saw, frame by frame: the first touch, the application events and the clock reads.
struct Observed {
  std::vector<std::string> frames;
  // Two runs are equal only if they have the same number of frames and the same text for each.
  bool operator==(const Observed&) const = default;
};

// Holds one engine with its input and, at most, a recorder or a player. The engine is declared
// first because input is made from it, and because the recorder and player, which refer to it, are
// then destroyed before it. The listener captures this, so a run must stay where it was built.
class TapeRun {
 public:
  TapeRun() {
    input.onSdlEvent.push_back([this](const SDL_Event& e) {
      if (e.type == SDL_WINDOWEVENT) heard += "w" + std::to_string(e.window.event);
      if (e.type == SDL_APP_WILLENTERBACKGROUND) heard += "bg";
    });
  }
  // Plays `frames` frames with the given steps, scripting input when script is set.
  Observed Play(int frames, const std::function<float(int)>& step, bool script) {
    Observed seen;
    for (int f = 1; f <= frames; ++f) {
      // Input is injected before the step is taken and the frame runs, so it belongs to this
      // frame.
      if (script) Script(f);
      // The recorder returns the step it stored, and that one is played, so the recorded run and
      // its replay use the same value. With a player set, the step function is ignored.
      const float dt = recorder ? recorder->Step(step(f)) : player ? player->NextStep() : step(f);
      // Cleared just before the frame, so the line lists only the events this frame delivered.
      heard.clear();
      engine.Frame(dt);
      // Going through OutsideValues lets the read be recorded and later answered from the tape.
      const int64_t clock = OutsideValues::WallClockMicros();
      std::string line = std::to_string(engine.time().deltaTime()) + "|" + heard;
      if (input.touchCount() > 0) {
        const Touch& t = input.GetTouch(0);
        line += "|" + std::to_string(static_cast<int>(t.phase)) + "@" + std::to_string(t.position.x);
      }
      // The last three digits of a microsecond clock would hardly match by chance, so equal lines
      // mean the recorded value came back.
      line += "|" + std::to_string(clock % 1000);
      seen.frames.push_back(line);
    }
    return seen;
  }
  void Script(int f) {
    // A touch begins in frame 2, moves in 3 and ends in 6. Frame 5 has no new input, so the touch
    // must also carry over unchanged.
    if (f == 2) input.InjectTouch(TouchPhase::Began, {100, 200});
    if (f == 3) input.InjectTouch(TouchPhase::Moved, {140.25f, 200});
    if (f == 4) {
      SDL_Event e{};
      e.type = SDL_APP_WILLENTERBACKGROUND;
      input.InjectSdlEvent(e);
    }
    if (f == 6) input.InjectTouch(TouchPhase::Ended, {150, 200});
  }

  Engine engine;
  Input& input = engine.Add(std::make_unique<Input>());
  std::unique_ptr<TapeRecorder> recorder;
  std::unique_ptr<TapePlayer> player;
  std::string heard;
};

TEST(TapeReplay, PlaysBackTheSameInputStepsEventsAndClock) {
  Tape tape;
  Observed original;
  // Steps cycle through three lengths; frame 4, for instance, lasts 1/60 s plus 0.0005 s. This
  // makes the replay depend on the recorded steps and not on a fixed rate.
  const auto jitter = [](int f) { return 1.f / 60.f + 0.0005f * static_cast<float>(f % 3); };
  {
    TapeRun run;
    run.recorder = std::make_unique<TapeRecorder>(run.engine, tape);
    original = run.Play(10, jitter, true);
    // The recorder writes into the tape, so it is ended before the tape is encoded.
    run.recorder.reset();
  }
  std::string error;
  auto back = Tape::Decode(tape.Encode(), error);
  ASSERT_TRUE(back) << error;
  TapeRun replay;
  replay.player = std::make_unique<TapePlayer>(replay.engine, *back, nullptr);
  // Live input during a replay must not reach the run.
  replay.input.InjectTouch(TouchPhase::Began, {5, 5});
  const Observed again = replay.Play(10, jitter, false);
  EXPECT_TRUE(replay.player->done());
  // No clock read went beyond the record, so none was answered by the live clock.
  EXPECT_EQ(replay.player->outsideMisses(), 0);
  EXPECT_EQ(again, original);
  // Guards the index below. Frames count from 1 and the list from 0, so entry 3 is frame 4, where
  // the script sends the event.
  ASSERT_GE(original.frames.size(), 5u);
  EXPECT_NE(original.frames[3].find("bg"), std::string::npos) << "the scripted background event was heard";
}

// A hand on the mouse sends several moves a frame; with no button held only the last one counts,
// and the record keeps only that one, yet the pointer is where it was in every frame.
TEST(TapeReplay, HoverMovesOfAFrameAreKeptAsOne) {
  auto hover = [](Input& input, int frame) {
    // Frame 2 sends x 20 to 24, and only 24 should count.
    for (int i = 0; i < 5; ++i) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      e.motion.x = 10 * frame + i;
      e.motion.y = 7;
      input.HandleSdlEvent(e);
    }
  };
  Tape tape;
  std::vector<float> seen;
  {
    Engine engine;
    Input& input = engine.Add(std::make_unique<Input>());
    TapeRecorder recorder(engine, tape);
    for (int f = 1; f <= 3; ++f) {
      hover(input, f);
      engine.Frame(recorder.Step(Time::kVirtualFrame));
      seen.push_back(input.mousePosition().x);
    }
  }
  // Fifteen moves were sent, five a frame, and one for each frame is kept.
  EXPECT_EQ(tape.inputs.size(), 3u);
  Engine engine;
  Input& input = engine.Add(std::make_unique<Input>());
  TapePlayer player(engine, tape, nullptr);
  // Checked after each frame and not just at the end, so a move replayed a frame early or late is
  // caught.
  for (float x : seen) {
    engine.Frame(player.NextStep());
    EXPECT_EQ(input.mousePosition().x, x);
  }
}

TEST(TapeReplay, AClockReadBeyondTheRecordIsCountedAndGetsTheLiveValue) {
  Tape tape;
  tape.outside = {{OutsideValues::Kind::WallClockMicros, 5}};
  Engine engine;
  engine.Add(std::make_unique<Input>());
  TapePlayer player(engine, tape, nullptr);
  // The player answers clock reads from the moment it is made; no frame has to run first.
  EXPECT_EQ(OutsideValues::WallClockMicros(), 5);
  // The tape held one value, so this second read falls through to the real clock, whose value is
  // far above the recorded 5.
  EXPECT_GT(OutsideValues::WallClockMicros(), 1'000'000'000'000'000);
  EXPECT_EQ(player.outsideMisses(), 1);
}

TEST(BuildIdTest, TheProgramCarriesAStableHexBuildId) {
  const std::string id = LinkerBuildId();
  // At least 16 hex digits, which is 8 bytes of id.
  ASSERT_GE(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // A second call must return the same text, because tapes store the id to name the program that
  // made them.
  EXPECT_EQ(LinkerBuildId(), id);
}

}  // namespace
}  // namespace engine
