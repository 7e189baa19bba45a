// Preloaded into Wine when it runs in the emulator, which leaves the processor's trap number out of a signal's context.
// Wine tells exceptions apart by that number, so it is worked out here from the signal and its code.
// The layouts are those of 32-bit Linux, spelt out so that no 32-bit headers have to be installed.

enum { kSigIll = 4, kSigTrap = 5, kSigBus = 7, kSigFpe = 8, kSigSegv = 11, kWantsInfo = 4 };
enum { kCodeIntegerDivide = 1, kCodeBreakpoint = 1, kCodeKernel = 128 };
enum { kDivide = 0, kStep = 1, kBreak = 3, kBadOpcode = 6, kProtection = 13, kPageFault = 14, kFloatingPoint = 16 };

struct Info {
  int signal, error, code;
};
struct Context {
  int before[17], trap;
};
typedef void Handler(int, struct Info*, struct Context*);
struct Action {
  Handler* handler;
  unsigned mask[32];
  int flags;
  void* restorer;
};

void* dlsym(void* library, const char* name);
static void* const kNextLibrary = (void*)-1;

static Handler* handlers[kSigSegv + 1];

static int TrapOf(int signal, int code) {
  switch (signal) {
    case kSigIll:
      return kBadOpcode;
    case kSigTrap:
      return code == kCodeKernel || code == kCodeBreakpoint ? kBreak : kStep;
    case kSigFpe:
      return code == kCodeIntegerDivide ? kDivide : kFloatingPoint;
    default:
      return code == kCodeKernel ? kProtection : kPageFault;
  }
}

static void Relay(int signal, struct Info* info, struct Context* context) {
  if (context->trap < 0) context->trap = TrapOf(signal, info->code);
  handlers[signal](signal, info, context);
}

int sigaction(int signal, const struct Action* action, struct Action* previous) {
  int (*install)(int, const struct Action*, struct Action*) = dlsym(kNextLibrary, "sigaction");
  const int isFault =
      signal == kSigIll || signal == kSigTrap || signal == kSigBus || signal == kSigFpe || signal == kSigSegv;
  if (!isFault || !action || !(action->flags & kWantsInfo)) return install(signal, action, previous);

  struct Action relayed = *action;
  handlers[signal] = action->handler;
  relayed.handler = Relay;
  return install(signal, &relayed, previous);
}
