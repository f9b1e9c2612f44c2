// Headless drawing target: the stack of current contexts.
// Each context makes itself current and hands back to the previous one when it ends.
#include "toolkit/graphics_context.h"

namespace tk {

namespace {
// The innermost live context; main thread only, like all drawing.
GraphicsContext* currentContext = nullptr;
}  // namespace

GraphicsContext::GraphicsContext() : previous_(currentContext) { currentContext = this; }

GraphicsContext::~GraphicsContext() { currentContext = previous_; }

GraphicsContext* GraphicsContext::current() { return currentContext; }

}  // namespace tk
