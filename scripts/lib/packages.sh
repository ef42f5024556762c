# shellcheck shell=bash disable=SC2034
# The Debian packages behind each script.

GAME_PACKAGES=(
    g++ cmake ninja-build ccache mold pkg-config
    libsdl2-dev libx11-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri xdg-utils
    zlib1g-dev libpng-dev libjpeg-dev libgif-dev rapidjson-dev libcli11-dev default-jdk-headless
    librsvg2-dev libcairo2-dev libfreetype-dev libstb-dev scowl fonts-quicksand
)
TEST_PACKAGES=(libgtest-dev libgmock-dev tzdata libbenchmark-dev assimp-testmodels xvfb xauth xdotool)
LINT_PACKAGES=(clang-format clang-tidy shellcheck)
FUZZ_PACKAGES=(clang libclang-rt-dev)
