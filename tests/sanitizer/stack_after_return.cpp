// SPDX-License-Identifier: GPL-3.0-or-later
// Uses a stack slot after its function has returned. AddressSanitizer reports that only when
// the suite hands it detect_stack_use_after_return, so the report shows the options arrived.

namespace {

__attribute__((noinline)) volatile int* LocalThatGoes()
{
    volatile int local = 7;
    volatile int* volatile escaped = &local;
    return escaped;
}

}  // namespace

int main()
{
    volatile int* gone = LocalThatGoes();
    return *gone == 7 ? 0 : 1;
}
