/*
 * Hands out one shared do-nothing output that lives as long as the program.
 */
#include "FormOutput.h"

FormOutput& FormOutput::None() {
    static FormOutput none;
    return none;
}
