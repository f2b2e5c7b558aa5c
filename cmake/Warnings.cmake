# Project-wide compile settings for our own targets only.
#   - warnings on;
#   - no floating-point contraction or fast-math: each operation must round on its own,
#     exactly where the calculation says it does.
function(coordcalc_target_settings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -ffp-contract=off -fno-fast-math)
endfunction()
