// The stb image decoder and encoder, as this project compiles them (StbImage.cpp holds
// their implementation).
#pragma once

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
