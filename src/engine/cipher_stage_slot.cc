/*
 * Stands in for both cipher stages: each one throws an invalid-call RunError with its message
 * instead of returning an outcome.
 */
#include "engine/cipher_stage_slot.h"

#include "platform/run_error.h"

namespace zelmar::engine {
namespace {

[[noreturn]] void NotBuilt() {
  throw platform::RunError(platform::ErrorNumber::kInvalidCall,
                           "Методы \"С паролем\" и \"Комбо\" в этой сборке недоступны");
}

}  // namespace

StageOutcome CipherDecodeStage(Job&) { NotBuilt(); }
StageOutcome CipherEncodeStage(Job&) { NotBuilt(); }

}  // namespace zelmar::engine
