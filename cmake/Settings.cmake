# Values that a publisher replaces for a build of their own: pass -D<name>=<value> when configuring.
# They reach the code through the generated header "core/BuildSettings.h".

set(QUILLORY_SAVE_KEY "nZp7a9FIGTy9rpl0WBIMk1OUXhQdOLnlnkAvAh8HADdBytU3iYDwftxcmuK4MhHVUa5vTrCWYGCiVXuF5GSpb7nZwa3DVQ"
    CACHE STRING "Cipher key of the player's save, 94 characters. Saves made with another key cannot be read.")

string(CONCAT default_pack_table
    "c7602573666eda6b6afdc769d42813ad5c04bedf7fe4fcc037cd13a9e9c35138"
    "7a4dd961b918905c19f8e12755de3ac67fc037e125002016a4426d211e6178c0"
    "cf39eac4e20da8bf6ed53ef3ca3615ea7176e55b51b828e408b939e5812d6e79"
    "c2998b51fa1d5d7cb50a93e528d5a5809eb0b748722869bd8a2a59d759739f4d"
    "bdc193ee3ef15bb296aec8be3300ee25be2ac977b38194be23083f9b0f55fc28"
    "be3313a085a7b3a41cde1f578f431c41a61aafa322dd5c1d75bb4acd4eed3453"
    "683fd5c5ec39172d765f71cdc4279b00d4b7cf16b3b4ba25448b3b50f04d8e7a"
    "f119768071601c918eb9ba6d56e140ceef48eeb3019d42d3207f763e6d754e03")
set(QUILLORY_PACK_TABLE "${default_pack_table}" CACHE STRING
    "512 hex digits behind the key of media.pack: bytes 0-19 key the cipher, 20 is the drop count, 21-57 the key run")

# Attribution events are named by six-character tokens that the attribution service gives out, one per kind.
set(QUILLORY_TOKEN_RATE_MENU "k3v9qa" CACHE STRING "Attribution token: the player opened the rating page from the settings")
set(QUILLORY_TOKEN_RATE_REWARD "p7m2xt" CACHE STRING "Attribution token: the player went to rate for a reward")
set(QUILLORY_TOKEN_FIRST_PACK "f4c1d8" CACHE STRING "Attribution token: the player finished the first chapter")
set(QUILLORY_TOKEN_ASK_FRIEND "w4n8ds" CACHE STRING "Attribution token: a picture of a puzzle was shared with a friend")
foreach(token QUILLORY_TOKEN_RATE_MENU QUILLORY_TOKEN_RATE_REWARD QUILLORY_TOKEN_FIRST_PACK
        QUILLORY_TOKEN_ASK_FRIEND)
    if(NOT ${token} MATCHES "^[a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9][a-z0-9]$")
        message(FATAL_ERROR "${token} must be six lower-case letters or digits")
    endif()
endforeach()

string(LENGTH "${QUILLORY_SAVE_KEY}" save_key_length)
if(NOT save_key_length EQUAL 94)
    message(FATAL_ERROR "QUILLORY_SAVE_KEY must be 94 characters long, not ${save_key_length}")
endif()
string(LENGTH "${QUILLORY_PACK_TABLE}" pack_table_length)
if(NOT pack_table_length EQUAL 512 OR NOT QUILLORY_PACK_TABLE MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "QUILLORY_PACK_TABLE must be 512 hex digits")
endif()

configure_file(cmake/BuildSettings.h.in generated/core/BuildSettings.h @ONLY)
