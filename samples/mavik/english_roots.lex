\lf dog
\lx N
\alt Noun
\gl dog

\lf cat
\lx N
\alt Noun
\gl cat

\lf bird
\lx N
\alt Noun
\gl bird

\lf horse
\lx N
\alt Noun
\gl horse

\lf cow
\lx N
\alt Noun
\gl cow

\lf pig
\lx N
\alt Noun
\gl pig

\lf goat
\lx N
\alt Noun
\gl goat

\lf duck
\lx N
\alt Noun
\gl duck

\lf hen
\lx N
\alt Noun
\gl hen

\lf fox
\lx N
\alt Noun
\gl fox

\lf bear
\lx N
\alt Noun
\gl bear

\lf lion
\lx N
\alt Noun
\gl lion

\lf tiger
\lx N
\alt Noun
\gl tiger

\lf rabbit
\lx N
\alt Noun
\gl rabbit

\lf snake
\lx N
\alt Noun
\gl snake

\lf frog
\lx N
\alt Noun
\gl frog

\lf toad
\lx N
\alt Noun
\gl toad

\lf ant
\lx N
\alt Noun
\gl ant

\lf bee
\lx N
\alt Noun
\gl bee

\lf wasp
\lx N
\alt Noun
\gl wasp

\lf fly
\lx N
\alt Noun
\gl fly

\lf moth
\lx N
\alt Noun
\gl moth

\lf worm
\lx N
\alt Noun
\gl worm

\lf snail
\lx N
\alt Noun
\gl snail

\lf crab
\lx N
\alt Noun
\gl crab

\lf shark
\lx N
\alt Noun
\gl shark

\lf whale
\lx N
\alt Noun
\gl whale

\lf seal
\lx N
\alt Noun
\gl seal

\lf otter
\lx N
\alt Noun
\gl otter

\lf beaver
\lx N
\alt Noun
\gl beaver

\lf badger
\lx N
\alt Noun
\gl badger

\lf ferret
\lx N
\alt Noun
\gl ferret

\lf camel
\lx N
\alt Noun
\gl camel

\lf zebra
\lx N
\alt Noun
\gl zebra

\lf giraffe
\lx N
\alt Noun
\gl giraffe

\lf monkey
\lx N
\alt Noun
\gl monkey

\lf donkey
\lx N
\alt Noun
\gl donkey

\lf mule
\lx N
\alt Noun
\gl mule

\lf pony
\lx N
\alt Noun
\gl pony

\lf kitten
\lx N
\alt Noun
\gl kitten

\lf puppy
\lx N
\alt Noun
\gl puppy

\lf lamb
\lx N
\alt Noun
\gl lamb

\lf chick
\lx N
\alt Noun
\gl chick

\lf owl
\lx N
\alt Noun
\gl owl

\lf hawk
\lx N
\alt Noun
\gl hawk

\lf eagle
\lx N
\alt Noun
\gl eagle

\lf crow
\lx N
\alt Noun
\gl crow

\lf raven
\lx N
\alt Noun
\gl raven

\lf robin
\lx N
\alt Noun
\gl robin

\lf swan
\lx N
\alt Noun
\gl swan

\lf parrot
\lx N
\alt Noun
\gl parrot

\lf pigeon
\lx N
\alt Noun
\gl pigeon

\lf sparrow
\lx N
\alt Noun
\gl sparrow

\lf table
\lx N
\alt Noun
\gl table

\lf chair
\lx N
\alt Noun
\gl chair

\lf desk
\lx N
\alt Noun
\gl desk

\lf bed
\lx N
\alt Noun
\gl bed

\lf sofa
\lx N
\alt Noun
\gl sofa

\lf lamp
\lx N
\alt Noun
\gl lamp

\lf door
\lx N
\alt Noun
\gl door

\lf window
\lx N
\alt Noun
\gl window

\lf wall
\lx N
\alt Noun
\gl wall

\lf floor
\lx N
\alt Noun
\gl floor

\lf roof
\lx N
\alt Noun
\gl roof

\lf room
\lx N
\alt Noun
\gl room

\lf house
\lx N
\alt Noun
\gl house

\lf barn
\lx N
\alt Noun
\gl barn

\lf shed
\lx N
\alt Noun
\gl shed

\lf hut
\lx N
\alt Noun
\gl hut

\lf tent
\lx N
\alt Noun
\gl tent

\lf cabin
\lx N
\alt Noun
\gl cabin

\lf castle
\lx N
\alt Noun
\gl castle

\lf tower
\lx N
\alt Noun
\gl tower

\lf church
\lx N
\alt Noun
\gl church

\lf bench
\lx N
\alt Noun
\gl bench

\lf box
\lx N
\alt Noun
\gl box

\lf bus
\lx N
\alt Noun
\gl bus

\lf brush
\lx N
\alt Noun
\gl brush

\lf dish
\lx N
\alt Noun
\gl dish

\lf glass
\lx N
\alt Noun
\gl glass

\lf kiss
\lx N
\alt Noun
\gl kiss

\lf match
\lx N
\alt Noun
\gl match

\lf watch
\lx N
\alt Noun
\gl watch

\lf wish
\lx N
\alt Noun
\gl wish

\lf tax
\lx N
\alt Noun
\gl tax

\lf fax
\lx N
\alt Noun
\gl fax

\lf inch
\lx N
\alt Noun
\gl inch

\lf ditch
\lx N
\alt Noun
\gl ditch

\lf witch
\lx N
\alt Noun
\gl witch

\lf switch
\lx N
\alt Noun
\gl switch

\lf branch
\lx N
\alt Noun
\gl branch

\lf bush
\lx N
\alt Noun
\gl bush

\lf lash
\lx N
\alt Noun
\gl lash

\lf city
\lx N
\alt Noun
\gl city

\lf baby
\lx N
\alt Noun
\gl baby

\lf lady
\lx N
\alt Noun
\gl lady

\lf story
\lx N
\alt Noun
\gl story

\lf party
\lx N
\alt Noun
\gl party

\lf army
\lx N
\alt Noun
\gl army

\lf body
\lx N
\alt Noun
\gl body

\lf copy
\lx N
\alt Noun
\gl copy

\lf country
\lx N
\alt Noun
\gl country

\lf county
\lx N
\alt Noun
\gl county

\lf enemy
\lx N
\alt Noun
\gl enemy

\lf family
\lx N
\alt Noun
\gl family

\lf fairy
\lx N
\alt Noun
\gl fairy

\lf ferry
\lx N
\alt Noun
\gl ferry

\lf lorry
\lx N
\alt Noun
\gl lorry

\lf penny
\lx N
\alt Noun
\gl penny

\lf berry
\lx N
\alt Noun
\gl berry

\lf cherry
\lx N
\alt Noun
\gl cherry

\lf daisy
\lx N
\alt Noun
\gl daisy

\lf diary
\lx N
\alt Noun
\gl diary

\lf duty
\lx N
\alt Noun
\gl duty

\lf factory
\lx N
\alt Noun
\gl factory

\lf gallery
\lx N
\alt Noun
\gl gallery

\lf history
\lx N
\alt Noun
\gl history

\lf injury
\lx N
\alt Noun
\gl injury

\lf jury
\lx N
\alt Noun
\gl jury

\lf library
\lx N
\alt Noun
\gl library

\lf memory
\lx N
\alt Noun
\gl memory

\lf nanny
\lx N
\alt Noun
\gl nanny

\lf navy
\lx N
\alt Noun
\gl navy

\lf reply
\lx N
\alt Noun
\gl reply

\lf ruby
\lx N
\alt Noun
\gl ruby

\lf sky
\lx N
\alt Noun
\gl sky

\lf spy
\lx N
\alt Noun
\gl spy

\lf study
\lx N
\alt Noun
\gl study

\lf tragedy
\lx N
\alt Noun
\gl tragedy

\lf trophy
\lx N
\alt Noun
\gl trophy

\lf ally
\lx N
\alt Noun
\gl ally

\lf cry
\lx N
\alt Noun
\gl cry

\lf jelly
\lx N
\alt Noun
\gl jelly

\lf belly
\lx N
\alt Noun
\gl belly

\lf bully
\lx N
\alt Noun
\gl bully

\lf gully
\lx N
\alt Noun
\gl gully

\lf hobby
\lx N
\alt Noun
\gl hobby

\lf lobby
\lx N
\alt Noun
\gl lobby

\lf poppy
\lx N
\alt Noun
\gl poppy

\lf tummy
\lx N
\alt Noun
\gl tummy

\lf dolly
\lx N
\alt Noun
\gl dolly

\lf key
\lx N
\alt Noun
\gl key

\lf day
\lx N
\alt Noun
\gl day

\lf toy
\lx N
\alt Noun
\gl toy

\lf boy
\lx N
\alt Noun
\gl boy

\lf way
\lx N
\alt Noun
\gl way

\lf ray
\lx N
\alt Noun
\gl ray

\lf bay
\lx N
\alt Noun
\gl bay

\lf tray
\lx N
\alt Noun
\gl tray

\lf play
\lx N
\alt Noun
\gl play

\lf valley
\lx N
\alt Noun
\gl valley

\lf turkey
\lx N
\alt Noun
\gl turkey

\lf jockey
\lx N
\alt Noun
\gl jockey

\lf chimney
\lx N
\alt Noun
\gl chimney

\lf journey
\lx N
\alt Noun
\gl journey

\lf alley
\lx N
\alt Noun
\gl alley

\lf survey
\lx N
\alt Noun
\gl survey

\lf essay
\lx N
\alt Noun
\gl essay

\lf book
\lx N
\alt Noun
\gl book

\lf pen
\lx N
\alt Noun
\gl pen

\lf pencil
\lx N
\alt Noun
\gl pencil

\lf paper
\lx N
\alt Noun
\gl paper

\lf letter
\lx N
\alt Noun
\gl letter

\lf card
\lx N
\alt Noun
\gl card

\lf map
\lx N
\alt Noun
\gl map

\lf page
\lx N
\alt Noun
\gl page

\lf word
\lx N
\alt Noun
\gl word

\lf line
\lx N
\alt Noun
\gl line

\lf song
\lx N
\alt Noun
\gl song

\lf poem
\lx N
\alt Noun
\gl poem

\lf note
\lx N
\alt Noun
\gl note

\lf list
\lx N
\alt Noun
\gl list

\lf file
\lx N
\alt Noun
\gl file

\lf folder
\lx N
\alt Noun
\gl folder

\lf bag
\lx N
\alt Noun
\gl bag

\lf apple
\lx N
\alt Noun
\gl apple

\lf pear
\lx N
\alt Noun
\gl pear

\lf plum
\lx N
\alt Noun
\gl plum

\lf peach
\lx N
\alt Noun
\gl peach

\lf grape
\lx N
\alt Noun
\gl grape

\lf lemon
\lx N
\alt Noun
\gl lemon

\lf lime
\lx N
\alt Noun
\gl lime

\lf melon
\lx N
\alt Noun
\gl melon

\lf nut
\lx N
\alt Noun
\gl nut

\lf bean
\lx N
\alt Noun
\gl bean

\lf pea
\lx N
\alt Noun
\gl pea

\lf corn
\lx N
\alt Noun
\gl corn

\lf rice
\lx N
\alt Noun
\gl rice

\lf bread
\lx N
\alt Noun
\gl bread

\lf cake
\lx N
\alt Noun
\gl cake

\lf pie
\lx N
\alt Noun
\gl pie

\lf cookie
\lx N
\alt Noun
\gl cookie

\lf biscuit
\lx N
\alt Noun
\gl biscuit

\lf cup
\lx N
\alt Noun
\gl cup

\lf mug
\lx N
\alt Noun
\gl mug

\lf plate
\lx N
\alt Noun
\gl plate

\lf bowl
\lx N
\alt Noun
\gl bowl

\lf fork
\lx N
\alt Noun
\gl fork

\lf spoon
\lx N
\alt Noun
\gl spoon

\lf pot
\lx N
\alt Noun
\gl pot

\lf pan
\lx N
\alt Noun
\gl pan

\lf kettle
\lx N
\alt Noun
\gl kettle

\lf jug
\lx N
\alt Noun
\gl jug

\lf bottle
\lx N
\alt Noun
\gl bottle

\lf jar
\lx N
\alt Noun
\gl jar

\lf can
\lx N
\alt Noun
\gl can

\lf tin
\lx N
\alt Noun
\gl tin

\lf lid
\lx N
\alt Noun
\gl lid

\lf cork
\lx N
\alt Noun
\gl cork

\lf straw
\lx N
\alt Noun
\gl straw

\lf napkin
\lx N
\alt Noun
\gl napkin

\lf car
\lx N
\alt Noun
\gl car

\lf van
\lx N
\alt Noun
\gl van

\lf truck
\lx N
\alt Noun
\gl truck

\lf train
\lx N
\alt Noun
\gl train

\lf plane
\lx N
\alt Noun
\gl plane

\lf boat
\lx N
\alt Noun
\gl boat

\lf ship
\lx N
\alt Noun
\gl ship

\lf bike
\lx N
\alt Noun
\gl bike

\lf cart
\lx N
\alt Noun
\gl cart

\lf wagon
\lx N
\alt Noun
\gl wagon

\lf sled
\lx N
\alt Noun
\gl sled

\lf raft
\lx N
\alt Noun
\gl raft

\lf canoe
\lx N
\alt Noun
\gl canoe

\lf yacht
\lx N
\alt Noun
\gl yacht

\lf jet
\lx N
\alt Noun
\gl jet

\lf rocket
\lx N
\alt Noun
\gl rocket

\lf tram
\lx N
\alt Noun
\gl tram

\lf taxi
\lx N
\alt Noun
\gl taxi

\lf road
\lx N
\alt Noun
\gl road

\lf street
\lx N
\alt Noun
\gl street

\lf lane
\lx N
\alt Noun
\gl lane

\lf path
\lx N
\alt Noun
\gl path

\lf track
\lx N
\alt Noun
\gl track

\lf bridge
\lx N
\alt Noun
\gl bridge

\lf tunnel
\lx N
\alt Noun
\gl tunnel

\lf river
\lx N
\alt Noun
\gl river

\lf lake
\lx N
\alt Noun
\gl lake

\lf pond
\lx N
\alt Noun
\gl pond

\lf sea
\lx N
\alt Noun
\gl sea

\lf ocean
\lx N
\alt Noun
\gl ocean

\lf beach
\lx N
\alt Noun
\gl beach

\lf coast
\lx N
\alt Noun
\gl coast

\lf hill
\lx N
\alt Noun
\gl hill

\lf mountain
\lx N
\alt Noun
\gl mountain

\lf cliff
\lx N
\alt Noun
\gl cliff

\lf rock
\lx N
\alt Noun
\gl rock

\lf stone
\lx N
\alt Noun
\gl stone

\lf pebble
\lx N
\alt Noun
\gl pebble

\lf sand
\lx N
\alt Noun
\gl sand

\lf mud
\lx N
\alt Noun
\gl mud

\lf clay
\lx N
\alt Noun
\gl clay

\lf soil
\lx N
\alt Noun
\gl soil

\lf field
\lx N
\alt Noun
\gl field

\lf farm
\lx N
\alt Noun
\gl farm

\lf garden
\lx N
\alt Noun
\gl garden

\lf park
\lx N
\alt Noun
\gl park

\lf forest
\lx N
\alt Noun
\gl forest

\lf tree
\lx N
\alt Noun
\gl tree

\lf flower
\lx N
\alt Noun
\gl flower

\lf rose
\lx N
\alt Noun
\gl rose

\lf tulip
\lx N
\alt Noun
\gl tulip

\lf weed
\lx N
\alt Noun
\gl weed

\lf root
\lx N
\alt Noun
\gl root

\lf seed
\lx N
\alt Noun
\gl seed

\lf stem
\lx N
\alt Noun
\gl stem

\lf trunk
\lx N
\alt Noun
\gl trunk

\lf twig
\lx N
\alt Noun
\gl twig

\lf bark
\lx N
\alt Noun
\gl bark

\lf petal
\lx N
\alt Noun
\gl petal

\lf grass
\lx N
\alt Noun
\gl grass

\lf moss
\lx N
\alt Noun
\gl moss

\lf fern
\lx N
\alt Noun
\gl fern

\lf vine
\lx N
\alt Noun
\gl vine

\lf herb
\lx N
\alt Noun
\gl herb

\lf onion
\lx N
\alt Noun
\gl onion

\lf carrot
\lx N
\alt Noun
\gl carrot

\lf radish
\lx N
\alt Noun
\gl radish

\lf turnip
\lx N
\alt Noun
\gl turnip

\lf coat
\lx N
\alt Noun
\gl coat

\lf hat
\lx N
\alt Noun
\gl hat

\lf cap
\lx N
\alt Noun
\gl cap

\lf scarf
\lx N
\alt Noun
\gl scarf

\lf glove
\lx N
\alt Noun
\gl glove

\lf sock
\lx N
\alt Noun
\gl sock

\lf shoe
\lx N
\alt Noun
\gl shoe

\lf boot
\lx N
\alt Noun
\gl boot

\lf shirt
\lx N
\alt Noun
\gl shirt

\lf skirt
\lx N
\alt Noun
\gl skirt

\lf dress
\lx N
\alt Noun
\gl dress

\lf gown
\lx N
\alt Noun
\gl gown

\lf belt
\lx N
\alt Noun
\gl belt

\lf button
\lx N
\alt Noun
\gl button

\lf zipper
\lx N
\alt Noun
\gl zipper

\lf pocket
\lx N
\alt Noun
\gl pocket

\lf collar
\lx N
\alt Noun
\gl collar

\lf sleeve
\lx N
\alt Noun
\gl sleeve

\lf ring
\lx N
\alt Noun
\gl ring

\lf bracelet
\lx N
\alt Noun
\gl bracelet

\lf necklace
\lx N
\alt Noun
\gl necklace

\lf brooch
\lx N
\alt Noun
\gl brooch

\lf clock
\lx N
\alt Noun
\gl clock

\lf bell
\lx N
\alt Noun
\gl bell

\lf drum
\lx N
\alt Noun
\gl drum

\lf flute
\lx N
\alt Noun
\gl flute

\lf harp
\lx N
\alt Noun
\gl harp

\lf horn
\lx N
\alt Noun
\gl horn

\lf piano
\lx N
\alt Noun
\gl piano

\lf violin
\lx N
\alt Noun
\gl violin

\lf guitar
\lx N
\alt Noun
\gl guitar

\lf trumpet
\lx N
\alt Noun
\gl trumpet

\lf whistle
\lx N
\alt Noun
\gl whistle

\lf king
\lx N
\alt Noun
\gl king

\lf queen
\lx N
\alt Noun
\gl queen

\lf prince
\lx N
\alt Noun
\gl prince

\lf princess
\lx N
\alt Noun
\gl princess

\lf duke
\lx N
\alt Noun
\gl duke

\lf knight
\lx N
\alt Noun
\gl knight

\lf soldier
\lx N
\alt Noun
\gl soldier

\lf sailor
\lx N
\alt Noun
\gl sailor

\lf pilot
\lx N
\alt Noun
\gl pilot

\lf driver
\lx N
\alt Noun
\gl driver

\lf farmer
\lx N
\alt Noun
\gl farmer

\lf baker
\lx N
\alt Noun
\gl baker

\lf butcher
\lx N
\alt Noun
\gl butcher

\lf teacher
\lx N
\alt Noun
\gl teacher

\lf doctor
\lx N
\alt Noun
\gl doctor

\lf nurse
\lx N
\alt Noun
\gl nurse

\lf lawyer
\lx N
\alt Noun
\gl lawyer

\lf judge
\lx N
\alt Noun
\gl judge

\lf clerk
\lx N
\alt Noun
\gl clerk

\lf singer
\lx N
\alt Noun
\gl singer

\lf dancer
\lx N
\alt Noun
\gl dancer

\lf painter
\lx N
\alt Noun
\gl painter

\lf writer
\lx N
\alt Noun
\gl writer

\lf reader
\lx N
\alt Noun
\gl reader

\lf player
\lx N
\alt Noun
\gl player

\lf worker
\lx N
\alt Noun
\gl worker

\lf miner
\lx N
\alt Noun
\gl miner

\lf builder
\lx N
\alt Noun
\gl builder

\lf plumber
\lx N
\alt Noun
\gl plumber

\lf friend
\lx N
\alt Noun
\gl friend

\lf brother
\lx N
\alt Noun
\gl brother

\lf sister
\lx N
\alt Noun
\gl sister

\lf mother
\lx N
\alt Noun
\gl mother

\lf father
\lx N
\alt Noun
\gl father

\lf uncle
\lx N
\alt Noun
\gl uncle

\lf aunt
\lx N
\alt Noun
\gl aunt

\lf cousin
\lx N
\alt Noun
\gl cousin

\lf niece
\lx N
\alt Noun
\gl niece

\lf nephew
\lx N
\alt Noun
\gl nephew

\lf daughter
\lx N
\alt Noun
\gl daughter

\lf son
\lx N
\alt Noun
\gl son

\lf parent
\lx N
\alt Noun
\gl parent

\lf girl
\lx N
\alt Noun
\gl girl

\lf hand
\lx N
\alt Noun
\gl hand

\lf arm
\lx N
\alt Noun
\gl arm

\lf leg
\lx N
\alt Noun
\gl leg

\lf head
\lx N
\alt Noun
\gl head

\lf face
\lx N
\alt Noun
\gl face

\lf nose
\lx N
\alt Noun
\gl nose

\lf ear
\lx N
\alt Noun
\gl ear

\lf eye
\lx N
\alt Noun
\gl eye

\lf mouth
\lx N
\alt Noun
\gl mouth

\lf lip
\lx N
\alt Noun
\gl lip

\lf tongue
\lx N
\alt Noun
\gl tongue

\lf neck
\lx N
\alt Noun
\gl neck

\lf back
\lx N
\alt Noun
\gl back

\lf chest
\lx N
\alt Noun
\gl chest

\lf heart
\lx N
\alt Noun
\gl heart

\lf lung
\lx N
\alt Noun
\gl lung

\lf brain
\lx N
\alt Noun
\gl brain

\lf bone
\lx N
\alt Noun
\gl bone

\lf school
\lx N
\alt Noun
\gl school

\lf class
\lx N
\alt Noun
\gl class

\lf lesson
\lx N
\alt Noun
\gl lesson

\lf test
\lx N
\alt Noun
\gl test

\lf exam
\lx N
\alt Noun
\gl exam

\lf grade
\lx N
\alt Noun
\gl grade

\lf pupil
\lx N
\alt Noun
\gl pupil

\lf student
\lx N
\alt Noun
\gl student

\lf college
\lx N
\alt Noun
\gl college

\lf course
\lx N
\alt Noun
\gl course

\lf degree
\lx N
\alt Noun
\gl degree

\lf dream
\lx N
\alt Noun
\gl dream

\lf idea
\lx N
\alt Noun
\gl idea

\lf thought
\lx N
\alt Noun
\gl thought

\lf plan
\lx N
\alt Noun
\gl plan

\lf hope
\lx N
\alt Noun
\gl hope

\lf fear
\lx N
\alt Noun
\gl fear

\lf joy
\lx N
\alt Noun
\gl joy

\lf anger
\lx N
\alt Noun
\gl anger

\lf pride
\lx N
\alt Noun
\gl pride

\lf shame
\lx N
\alt Noun
\gl shame

\lf doubt
\lx N
\alt Noun
\gl doubt

\lf month
\lx N
\alt Noun
\gl month

\lf week
\lx N
\alt Noun
\gl week

\lf hour
\lx N
\alt Noun
\gl hour

\lf minute
\lx N
\alt Noun
\gl minute

\lf second
\lx N
\alt Noun
\gl second

\lf year
\lx N
\alt Noun
\gl year

\lf decade
\lx N
\alt Noun
\gl decade

\lf century
\lx N
\alt Noun
\gl century

\lf moment
\lx N
\alt Noun
\gl moment

\lf season
\lx N
\alt Noun
\gl season

\lf morning
\lx N
\alt Noun
\gl morning

\lf evening
\lx N
\alt Noun
\gl evening

\lf night
\lx N
\alt Noun
\gl night

\lf noon
\lx N
\alt Noun
\gl noon

\lf gate
\lx N
\alt Noun
\gl gate

\lf fence
\lx N
\alt Noun
\gl fence

\lf yard
\lx N
\alt Noun
\gl yard

\lf porch
\lx N
\alt Noun
\gl porch

\lf attic
\lx N
\alt Noun
\gl attic

\lf cellar
\lx N
\alt Noun
\gl cellar

\lf kitchen
\lx N
\alt Noun
\gl kitchen

\lf hall
\lx N
\alt Noun
\gl hall

\lf garage
\lx N
\alt Noun
\gl garage

\lf stair
\lx N
\alt Noun
\gl stair

\lf step
\lx N
\alt Noun
\gl step

\lf ladder
\lx N
\alt Noun
\gl ladder

\lf computer
\lx N
\alt Noun
\gl computer

\lf printer
\lx N
\alt Noun
\gl printer

\lf screen
\lx N
\alt Noun
\gl screen

\lf keyboard
\lx N
\alt Noun
\gl keyboard

\lf cable
\lx N
\alt Noun
\gl cable

\lf phone
\lx N
\alt Noun
\gl phone

\lf radio
\lx N
\alt Noun
\gl radio

\lf camera
\lx N
\alt Noun
\gl camera

\lf signal
\lx N
\alt Noun
\gl signal

\lf message
\lx N
\alt Noun
\gl message

\lf coin
\lx N
\alt Noun
\gl coin

\lf bill
\lx N
\alt Noun
\gl bill

\lf stamp
\lx N
\alt Noun
\gl stamp

\lf ticket
\lx N
\alt Noun
\gl ticket

\lf token
\lx N
\alt Noun
\gl token

\lf badge
\lx N
\alt Noun
\gl badge

\lf medal
\lx N
\alt Noun
\gl medal

\lf prize
\lx N
\alt Noun
\gl prize

\lf gift
\lx N
\alt Noun
\gl gift

\lf doll
\lx N
\alt Noun
\gl doll

\lf ball
\lx N
\alt Noun
\gl ball

\lf kite
\lx N
\alt Noun
\gl kite

\lf puzzle
\lx N
\alt Noun
\gl puzzle

\lf game
\lx N
\alt Noun
\gl game

\lf market
\lx N
\alt Noun
\gl market

\lf shop
\lx N
\alt Noun
\gl shop

\lf store
\lx N
\alt Noun
\gl store

\lf bank
\lx N
\alt Noun
\gl bank

\lf office
\lx N
\alt Noun
\gl office

\lf hotel
\lx N
\alt Noun
\gl hotel

\lf hospital
\lx N
\alt Noun
\gl hospital

\lf museum
\lx N
\alt Noun
\gl museum

\lf theater
\lx N
\alt Noun
\gl theater

\lf cinema
\lx N
\alt Noun
\gl cinema

\lf station
\lx N
\alt Noun
\gl station

\lf airport
\lx N
\alt Noun
\gl airport

\lf harbor
\lx N
\alt Noun
\gl harbor

\lf walk
\lx V
\alt Verb
\gl walk

\lf talk
\lx V
\alt Verb
\gl talk

\lf jump
\lx V
\alt Verb
\gl jump

\lf kick
\lx V
\alt Verb
\gl kick

\lf pull
\lx V
\alt Verb
\gl pull

\lf push
\lx V
\alt Verb
\gl push

\lf lift
\lx V
\alt Verb
\gl lift

\lf open
\lx V
\alt Verb
\gl open

\lf paint
\lx V
\alt Verb
\gl paint

\lf print
\lx V
\alt Verb
\gl print

\lf point
\lx V
\alt Verb
\gl point

\lf count
\lx V
\alt Verb
\gl count

\lf mount
\lx V
\alt Verb
\gl mount

\lf hunt
\lx V
\alt Verb
\gl hunt

\lf plant
\lx V
\alt Verb
\gl plant

\lf want
\lx V
\alt Verb
\gl want

\lf start
\lx V
\alt Verb
\gl start

\lf visit
\lx V
\alt Verb
\gl visit

\lf cook
\lx V
\alt Verb
\gl cook

\lf look
\lx V
\alt Verb
\gl look

\lf book
\lx V
\alt Verb
\gl book

\lf hook
\lx V
\alt Verb
\gl hook

\lf shout
\lx V
\alt Verb
\gl shout

\lf clean
\lx V
\alt Verb
\gl clean

\lf climb
\lx V
\alt Verb
\gl climb

\lf comb
\lx V
\alt Verb
\gl comb

\lf dream
\lx V
\alt Verb
\gl dream

\lf fill
\lx V
\alt Verb
\gl fill

\lf kill
\lx V
\alt Verb
\gl kill

\lf spill
\lx V
\alt Verb
\gl spill

\lf smell
\lx V
\alt Verb
\gl smell

\lf spell
\lx V
\alt Verb
\gl spell

\lf yell
\lx V
\alt Verb
\gl yell

\lf call
\lx V
\alt Verb
\gl call

\lf help
\lx V
\alt Verb
\gl help

\lf melt
\lx V
\alt Verb
\gl melt

\lf laugh
\lx V
\alt Verb
\gl laugh

\lf cough
\lx V
\alt Verb
\gl cough

\lf rain
\lx V
\alt Verb
\gl rain

\lf snow
\lx V
\alt Verb
\gl snow

\lf wait
\lx V
\alt Verb
\gl wait

\lf pour
\lx V
\alt Verb
\gl pour

\lf sail
\lx V
\alt Verb
\gl sail

\lf fail
\lx V
\alt Verb
\gl fail

\lf nail
\lx V
\alt Verb
\gl nail

\lf mail
\lx V
\alt Verb
\gl mail

\lf rest
\lx V
\alt Verb
\gl rest

\lf test
\lx V
\alt Verb
\gl test

\lf act
\lx V
\alt Verb
\gl act

\lf end
\lx V
\alt Verb
\gl end

\lf land
\lx V
\alt Verb
\gl land

\lf hand
\lx V
\alt Verb
\gl hand

\lf mend
\lx V
\alt Verb
\gl mend

\lf play
\lx V
\alt Verb
\gl play

\lf stay
\lx V
\alt Verb
\gl stay

\lf pray
\lx V
\alt Verb
\gl pray

\lf obey
\lx V
\alt Verb
\gl obey

\lf enjoy
\lx V
\alt Verb
\gl enjoy

\lf annoy
\lx V
\alt Verb
\gl annoy

\lf destroy
\lx V
\alt Verb
\gl destroy

\lf employ
\lx V
\alt Verb
\gl employ

\lf delay
\lx V
\alt Verb
\gl delay

\lf spray
\lx V
\alt Verb
\gl spray

\lf betray
\lx V
\alt Verb
\gl betray

\lf convey
\lx V
\alt Verb
\gl convey

\lf display
\lx V
\alt Verb
\gl display

\lf survey
\lx V
\alt Verb
\gl survey

\lf portray
\lx V
\alt Verb
\gl portray

\lf try
\lx V
\alt Verb
\gl try

\lf cry
\lx V
\alt Verb
\gl cry

\lf dry
\lx V
\alt Verb
\gl dry

\lf fry
\lx V
\alt Verb
\gl fry

\lf pry
\lx V
\alt Verb
\gl pry

\lf carry
\lx V
\alt Verb
\gl carry

\lf marry
\lx V
\alt Verb
\gl marry

\lf worry
\lx V
\alt Verb
\gl worry

\lf hurry
\lx V
\alt Verb
\gl hurry

\lf bury
\lx V
\alt Verb
\gl bury

\lf copy
\lx V
\alt Verb
\gl copy

\lf study
\lx V
\alt Verb
\gl study

\lf envy
\lx V
\alt Verb
\gl envy

\lf apply
\lx V
\alt Verb
\gl apply

\lf deny
\lx V
\alt Verb
\gl deny

\lf rely
\lx V
\alt Verb
\gl rely

\lf reply
\lx V
\alt Verb
\gl reply

\lf supply
\lx V
\alt Verb
\gl supply

\lf tidy
\lx V
\alt Verb
\gl tidy

\lf empty
\lx V
\alt Verb
\gl empty

\lf occupy
\lx V
\alt Verb
\gl occupy

\lf pity
\lx V
\alt Verb
\gl pity

\lf ally
\lx V
\alt Verb
\gl ally

\lf vary
\lx V
\alt Verb
\gl vary

\lf query
\lx V
\alt Verb
\gl query

\lf multiply
\lx V
\alt Verb
\gl multiply

\lf satisfy
\lx V
\alt Verb
\gl satisfy

\lf classify
\lx V
\alt Verb
\gl classify

\lf modify
\lx V
\alt Verb
\gl modify

\lf notify
\lx V
\alt Verb
\gl notify

\lf qualify
\lx V
\alt Verb
\gl qualify

\lf identify
\lx V
\alt Verb
\gl identify

\lf bake
\lx V
\alt Verb
\gl bake

\lf hope
\lx V
\alt Verb
\gl hope

\lf like
\lx V
\alt Verb
\gl like

\lf love
\lx V
\alt Verb
\gl love

\lf move
\lx V
\alt Verb
\gl move

\lf live
\lx V
\alt Verb
\gl live

\lf use
\lx V
\alt Verb
\gl use

\lf save
\lx V
\alt Verb
\gl save

\lf share
\lx V
\alt Verb
\gl share

\lf smile
\lx V
\alt Verb
\gl smile

\lf dance
\lx V
\alt Verb
\gl dance

\lf close
\lx V
\alt Verb
\gl close

\lf change
\lx V
\alt Verb
\gl change

\lf arrange
\lx V
\alt Verb
\gl arrange

\lf arrive
\lx V
\alt Verb
\gl arrive

\lf believe
\lx V
\alt Verb
\gl believe

\lf breathe
\lx V
\alt Verb
\gl breathe

\lf chase
\lx V
\alt Verb
\gl chase

\lf create
\lx V
\alt Verb
\gl create

\lf decide
\lx V
\alt Verb
\gl decide

\lf describe
\lx V
\alt Verb
\gl describe

\lf divide
\lx V
\alt Verb
\gl divide

\lf escape
\lx V
\alt Verb
\gl escape

\lf excite
\lx V
\alt Verb
\gl excite

\lf face
\lx V
\alt Verb
\gl face

\lf fade
\lx V
\alt Verb
\gl fade

\lf glide
\lx V
\alt Verb
\gl glide

\lf grade
\lx V
\alt Verb
\gl grade

\lf guide
\lx V
\alt Verb
\gl guide

\lf hate
\lx V
\alt Verb
\gl hate

\lf hike
\lx V
\alt Verb
\gl hike

\lf invite
\lx V
\alt Verb
\gl invite

\lf joke
\lx V
\alt Verb
\gl joke

\lf judge
\lx V
\alt Verb
\gl judge

\lf manage
\lx V
\alt Verb
\gl manage

\lf name
\lx V
\alt Verb
\gl name

\lf note
\lx V
\alt Verb
\gl note

\lf owe
\lx V
\alt Verb
\gl owe

\lf paste
\lx V
\alt Verb
\gl paste

\lf phone
\lx V
\alt Verb
\gl phone

\lf place
\lx V
\alt Verb
\gl place

\lf please
\lx V
\alt Verb
\gl please

\lf prepare
\lx V
\alt Verb
\gl prepare

\lf produce
\lx V
\alt Verb
\gl produce

\lf race
\lx V
\alt Verb
\gl race

\lf raise
\lx V
\alt Verb
\gl raise

\lf rule
\lx V
\alt Verb
\gl rule

\lf scare
\lx V
\alt Verb
\gl scare

\lf score
\lx V
\alt Verb
\gl score

\lf serve
\lx V
\alt Verb
\gl serve

\lf shave
\lx V
\alt Verb
\gl shave

\lf skate
\lx V
\alt Verb
\gl skate

\lf smoke
\lx V
\alt Verb
\gl smoke

\lf sneeze
\lx V
\alt Verb
\gl sneeze

\lf solve
\lx V
\alt Verb
\gl solve

\lf stare
\lx V
\alt Verb
\gl stare

\lf state
\lx V
\alt Verb
\gl state

\lf store
\lx V
\alt Verb
\gl store

\lf taste
\lx V
\alt Verb
\gl taste

\lf trade
\lx V
\alt Verb
\gl trade

\lf vote
\lx V
\alt Verb
\gl vote

\lf wave
\lx V
\alt Verb
\gl wave

\lf whistle
\lx V
\alt Verb
\gl whistle

\lf wipe
\lx V
\alt Verb
\gl wipe

\lf wrestle
\lx V
\alt Verb
\gl wrestle

\lf zone
\lx V
\alt Verb
\gl zone

\lf bathe
\lx V
\alt Verb
\gl bathe

\lf blame
\lx V
\alt Verb
\gl blame

\lf brake
\lx V
\alt Verb
\gl brake

\lf care
\lx V
\alt Verb
\gl care

\lf cause
\lx V
\alt Verb
\gl cause

\lf combine
\lx V
\alt Verb
\gl combine

\lf compare
\lx V
\alt Verb
\gl compare

\lf complete
\lx V
\alt Verb
\gl complete

\lf confuse
\lx V
\alt Verb
\gl confuse

\lf cure
\lx V
\alt Verb
\gl cure

\lf dare
\lx V
\alt Verb
\gl dare

\lf declare
\lx V
\alt Verb
\gl declare

\lf dine
\lx V
\alt Verb
\gl dine

\lf dose
\lx V
\alt Verb
\gl dose

\lf excuse
\lx V
\alt Verb
\gl excuse

\lf explore
\lx V
\alt Verb
\gl explore

\lf file
\lx V
\alt Verb
\gl file

\lf fire
\lx V
\alt Verb
\gl fire

\lf grace
\lx V
\alt Verb
\gl grace

\lf hire
\lx V
\alt Verb
\gl hire

\lf ignore
\lx V
\alt Verb
\gl ignore

\lf improve
\lx V
\alt Verb
\gl improve

\lf include
\lx V
\alt Verb
\gl include

\lf increase
\lx V
\alt Verb
\gl increase

\lf lace
\lx V
\alt Verb
\gl lace

\lf line
\lx V
\alt Verb
\gl line

\lf measure
\lx V
\alt Verb
\gl measure

\lf mine
\lx V
\alt Verb
\gl mine

\lf nurse
\lx V
\alt Verb
\gl nurse

\lf operate
\lx V
\alt Verb
\gl operate

\lf pause
\lx V
\alt Verb
\gl pause

\lf pile
\lx V
\alt Verb
\gl pile

\lf pose
\lx V
\alt Verb
\gl pose

\lf promise
\lx V
\alt Verb
\gl promise

\lf provide
\lx V
\alt Verb
\gl provide

\lf purchase
\lx V
\alt Verb
\gl purchase

\lf quote
\lx V
\alt Verb
\gl quote

\lf realize
\lx V
\alt Verb
\gl realize

\lf receive
\lx V
\alt Verb
\gl receive

\lf reduce
\lx V
\alt Verb
\gl reduce

\lf refuse
\lx V
\alt Verb
\gl refuse

\lf relate
\lx V
\alt Verb
\gl relate

\lf release
\lx V
\alt Verb
\gl release

\lf remove
\lx V
\alt Verb
\gl remove

\lf replace
\lx V
\alt Verb
\gl replace

\lf require
\lx V
\alt Verb
\gl require

\lf reverse
\lx V
\alt Verb
\gl reverse

\lf revise
\lx V
\alt Verb
\gl revise

\lf sense
\lx V
\alt Verb
\gl sense

\lf settle
\lx V
\alt Verb
\gl settle

\lf shape
\lx V
\alt Verb
\gl shape

\lf squeeze
\lx V
\alt Verb
\gl squeeze

\lf stroke
\lx V
\alt Verb
\gl stroke

\lf suppose
\lx V
\alt Verb
\gl suppose

\lf surprise
\lx V
\alt Verb
\gl surprise

\lf tease
\lx V
\alt Verb
\gl tease

\lf tickle
\lx V
\alt Verb
\gl tickle

\lf trace
\lx V
\alt Verb
\gl trace

\lf tune
\lx V
\alt Verb
\gl tune

\lf type
\lx V
\alt Verb
\gl type

\lf unite
\lx V
\alt Verb
\gl unite

\lf stop*
\lx V
\alt Verb
\gl stop

\lf plan*
\lx V
\alt Verb
\gl plan

\lf drop*
\lx V
\alt Verb
\gl drop

\lf grab*
\lx V
\alt Verb
\gl grab

\lf hug*
\lx V
\alt Verb
\gl hug

\lf beg*
\lx V
\alt Verb
\gl beg

\lf rob*
\lx V
\alt Verb
\gl rob

\lf rub*
\lx V
\alt Verb
\gl rub

\lf scrub*
\lx V
\alt Verb
\gl scrub

\lf sob*
\lx V
\alt Verb
\gl sob

\lf nod*
\lx V
\alt Verb
\gl nod

\lf pad*
\lx V
\alt Verb
\gl pad

\lf skid*
\lx V
\alt Verb
\gl skid

\lf jog*
\lx V
\alt Verb
\gl jog

\lf drag*
\lx V
\alt Verb
\gl drag

\lf flag*
\lx V
\alt Verb
\gl flag

\lf hum*
\lx V
\alt Verb
\gl hum

\lf slam*
\lx V
\alt Verb
\gl slam

\lf trim*
\lx V
\alt Verb
\gl trim

\lf ban*
\lx V
\alt Verb
\gl ban

\lf pin*
\lx V
\alt Verb
\gl pin

\lf scan*
\lx V
\alt Verb
\gl scan

\lf skin*
\lx V
\alt Verb
\gl skin

\lf tan*
\lx V
\alt Verb
\gl tan

\lf chat*
\lx V
\alt Verb
\gl chat

\lf pat*
\lx V
\alt Verb
\gl pat

\lf knit*
\lx V
\alt Verb
\gl knit

\lf pet*
\lx V
\alt Verb
\gl pet

\lf permit*
\lx V
\alt Verb
\gl permit

\lf admit*
\lx V
\alt Verb
\gl admit

\lf commit*
\lx V
\alt Verb
\gl commit

\lf omit*
\lx V
\alt Verb
\gl omit

\lf regret*
\lx V
\alt Verb
\gl regret

\lf occur*
\lx V
\alt Verb
\gl occur

\lf refer*
\lx V
\alt Verb
\gl refer

\lf prefer*
\lx V
\alt Verb
\gl prefer

\lf confer*
\lx V
\alt Verb
\gl confer

\lf deter*
\lx V
\alt Verb
\gl deter

\lf stir*
\lx V
\alt Verb
\gl stir

\lf blur*
\lx V
\alt Verb
\gl blur

\lf control*
\lx V
\alt Verb
\gl control

\lf patrol*
\lx V
\alt Verb
\gl patrol

\lf compel*
\lx V
\alt Verb
\gl compel

\lf expel*
\lx V
\alt Verb
\gl expel

\lf rebel*
\lx V
\alt Verb
\gl rebel

\lf propel*
\lx V
\alt Verb
\gl propel

\lf equip*
\lx V
\alt Verb
\gl equip

\lf ship*
\lx V
\alt Verb
\gl ship

\lf slip*
\lx V
\alt Verb
\gl slip

\lf step*
\lx V
\alt Verb
\gl step

\lf tap*
\lx V
\alt Verb
\gl tap

\lf trap*
\lx V
\alt Verb
\gl trap

\lf wrap*
\lx V
\alt Verb
\gl wrap

\lf zip*
\lx V
\alt Verb
\gl zip

\lf chop*
\lx V
\alt Verb
\gl chop

\lf clap*
\lx V
\alt Verb
\gl clap

\lf drip*
\lx V
\alt Verb
\gl drip

\lf flip*
\lx V
\alt Verb
\gl flip

\lf grip*
\lx V
\alt Verb
\gl grip

\lf hop*
\lx V
\alt Verb
\gl hop

\lf mop*
\lx V
\alt Verb
\gl mop

\lf nap*
\lx V
\alt Verb
\gl nap

\lf rip*
\lx V
\alt Verb
\gl rip

\lf sip*
\lx V
\alt Verb
\gl sip

\lf strip*
\lx V
\alt Verb
\gl strip

\lf tip*
\lx V
\alt Verb
\gl tip

\lf whip*
\lx V
\alt Verb
\gl whip

\lf shop*
\lx V
\alt Verb
\gl shop

\lf tug*
\lx V
\alt Verb
\gl tug

\lf plug*
\lx V
\alt Verb
\gl plug

\lf rot*
\lx V
\alt Verb
\gl rot

\lf spot*
\lx V
\alt Verb
\gl spot

\lf trot*
\lx V
\alt Verb
\gl trot

\lf plot*
\lx V
\alt Verb
\gl plot

\lf dot*
\lx V
\alt Verb
\gl dot

\lf blot*
\lx V
\alt Verb
\gl blot

\lf jot*
\lx V
\alt Verb
\gl jot

\lf knot*
\lx V
\alt Verb
\gl knot

\lf dab*
\lx V
\alt Verb
\gl dab

\lf jab*
\lx V
\alt Verb
\gl jab

\lf stab*
\lx V
\alt Verb
\gl stab

\lf dim*
\lx V
\alt Verb
\gl dim

\lf jam*
\lx V
\alt Verb
\gl jam

\lf ram*
\lx V
\alt Verb
\gl ram

\lf cram*
\lx V
\alt Verb
\gl cram

\lf stun*
\lx V
\alt Verb
\gl stun

\lf kiss
\lx V
\alt Verb
\gl kiss

\lf miss
\lx V
\alt Verb
\gl miss

\lf pass
\lx V
\alt Verb
\gl pass

\lf press
\lx V
\alt Verb
\gl press

\lf dress
\lx V
\alt Verb
\gl dress

\lf guess
\lx V
\alt Verb
\gl guess

\lf bless
\lx V
\alt Verb
\gl bless

\lf cross
\lx V
\alt Verb
\gl cross

\lf toss
\lx V
\alt Verb
\gl toss

\lf boss
\lx V
\alt Verb
\gl boss

\lf fuss
\lx V
\alt Verb
\gl fuss

\lf fix
\lx V
\alt Verb
\gl fix

\lf mix
\lx V
\alt Verb
\gl mix

\lf box
\lx V
\alt Verb
\gl box

\lf tax
\lx V
\alt Verb
\gl tax

\lf wax
\lx V
\alt Verb
\gl wax

\lf relax
\lx V
\alt Verb
\gl relax

\lf fax
\lx V
\alt Verb
\gl fax

\lf wash
\lx V
\alt Verb
\gl wash

\lf wish
\lx V
\alt Verb
\gl wish

\lf rush
\lx V
\alt Verb
\gl rush

\lf crush
\lx V
\alt Verb
\gl crush

\lf brush
\lx V
\alt Verb
\gl brush

\lf flash
\lx V
\alt Verb
\gl flash

\lf splash
\lx V
\alt Verb
\gl splash

\lf crash
\lx V
\alt Verb
\gl crash

\lf smash
\lx V
\alt Verb
\gl smash

\lf finish
\lx V
\alt Verb
\gl finish

\lf polish
\lx V
\alt Verb
\gl polish

\lf punish
\lx V
\alt Verb
\gl punish

\lf vanish
\lx V
\alt Verb
\gl vanish

\lf publish
\lx V
\alt Verb
\gl publish

\lf watch
\lx V
\alt Verb
\gl watch

\lf catch
\lx V
\alt Verb
\gl catch

\lf match
\lx V
\alt Verb
\gl match

\lf reach
\lx V
\alt Verb
\gl reach

\lf teach
\lx V
\alt Verb
\gl teach

\lf touch
\lx V
\alt Verb
\gl touch

\lf search
\lx V
\alt Verb
\gl search

\lf march
\lx V
\alt Verb
\gl march

\lf pinch
\lx V
\alt Verb
\gl pinch

\lf punch
\lx V
\alt Verb
\gl punch

\lf launch
\lx V
\alt Verb
\gl launch

\lf lunch
\lx V
\alt Verb
\gl lunch

\lf crunch
\lx V
\alt Verb
\gl crunch

\lf stretch
\lx V
\alt Verb
\gl stretch

\lf scratch
\lx V
\alt Verb
\gl scratch

\lf buzz
\lx V
\alt Verb
\gl buzz

\lf fizz
\lx V
\alt Verb
\gl fizz

\lf whizz
\lx V
\alt Verb
\gl whizz

\lf fish
\lx V
\alt Verb
\gl fish

\lf dash
\lx V
\alt Verb
\gl dash

\lf mash
\lx V
\alt Verb
\gl mash

\lf bash
\lx V
\alt Verb
\gl bash

\lf gush
\lx V
\alt Verb
\gl gush

\lf blush
\lx V
\alt Verb
\gl blush

\lf flush
\lx V
\alt Verb
\gl flush

\lf hush
\lx V
\alt Verb
\gl hush

\lf lash
\lx V
\alt Verb
\gl lash

\lf short
\lx A
\alt Adj
\gl short

\lf long
\lx A
\alt Adj
\gl long

\lf smart
\lx A
\alt Adj
\gl smart

\lf quick
\lx A
\alt Adj
\gl quick

\lf slow
\lx A
\alt Adj
\gl slow

\lf bright
\lx A
\alt Adj
\gl bright

\lf dark
\lx A
\alt Adj
\gl dark

\lf cold
\lx A
\alt Adj
\gl cold

\lf warm
\lx A
\alt Adj
\gl warm

\lf cool
\lx A
\alt Adj
\gl cool

\lf deep
\lx A
\alt Adj
\gl deep

\lf high
\lx A
\alt Adj
\gl high

\lf low
\lx A
\alt Adj
\gl low

\lf near
\lx A
\alt Adj
\gl near

\lf dear
\lx A
\alt Adj
\gl dear

\lf fair
\lx A
\alt Adj
\gl fair

\lf clean
\lx A
\alt Adj
\gl clean

\lf clear
\lx A
\alt Adj
\gl clear

\lf green
\lx A
\alt Adj
\gl green

\lf kind
\lx A
\alt Adj
\gl kind

\lf mild
\lx A
\alt Adj
\gl mild

\lf neat
\lx A
\alt Adj
\gl neat

\lf plain
\lx A
\alt Adj
\gl plain

\lf poor
\lx A
\alt Adj
\gl poor

\lf proud
\lx A
\alt Adj
\gl proud

\lf quiet
\lx A
\alt Adj
\gl quiet

\lf rich
\lx A
\alt Adj
\gl rich

\lf rough
\lx A
\alt Adj
\gl rough

\lf round
\lx A
\alt Adj
\gl round

\lf sharp
\lx A
\alt Adj
\gl sharp

\lf sick
\lx A
\alt Adj
\gl sick

\lf soft
\lx A
\alt Adj
\gl soft

\lf strong
\lx A
\alt Adj
\gl strong

\lf sweet
\lx A
\alt Adj
\gl sweet

\lf thick
\lx A
\alt Adj
\gl thick

\lf tight
\lx A
\alt Adj
\gl tight

\lf weak
\lx A
\alt Adj
\gl weak

\lf young
\lx A
\alt Adj
\gl young

\lf old
\lx A
\alt Adj
\gl old

\lf loud
\lx A
\alt Adj
\gl loud

\lf fresh
\lx A
\alt Adj
\gl fresh

\lf light
\lx A
\alt Adj
\gl light

\lf wild
\lx A
\alt Adj
\gl wild

\lf bold
\lx A
\alt Adj
\gl bold

\lf brave
\lx A
\alt Adj
\gl brave

\lf calm
\lx A
\alt Adj
\gl calm

\lf cheap
\lx A
\alt Adj
\gl cheap

\lf fast
\lx A
\alt Adj
\gl fast

\lf firm
\lx A
\alt Adj
\gl firm

\lf great
\lx A
\alt Adj
\gl great

\lf hard
\lx A
\alt Adj
\gl hard

\lf late
\lx A
\alt Adj
\gl late

\lf large
\lx A
\alt Adj
\gl large

\lf nice
\lx A
\alt Adj
\gl nice

\lf pale
\lx A
\alt Adj
\gl pale

\lf pure
\lx A
\alt Adj
\gl pure

\lf rare
\lx A
\alt Adj
\gl rare

\lf ripe
\lx A
\alt Adj
\gl ripe

\lf safe
\lx A
\alt Adj
\gl safe

\lf sane
\lx A
\alt Adj
\gl sane

\lf wide
\lx A
\alt Adj
\gl wide

\lf wise
\lx A
\alt Adj
\gl wise

\lf close
\lx A
\alt Adj
\gl close

\lf cute
\lx A
\alt Adj
\gl cute

\lf fine
\lx A
\alt Adj
\gl fine

\lf huge
\lx A
\alt Adj
\gl huge

\lf loose
\lx A
\alt Adj
\gl loose

\lf rude
\lx A
\alt Adj
\gl rude

\lf sore
\lx A
\alt Adj
\gl sore

\lf sure
\lx A
\alt Adj
\gl sure

\lf tame
\lx A
\alt Adj
\gl tame

\lf tense
\lx A
\alt Adj
\gl tense

\lf vague
\lx A
\alt Adj
\gl vague

\lf happy
\lx A
\alt Adj
\gl happy

\lf angry
\lx A
\alt Adj
\gl angry

\lf busy
\lx A
\alt Adj
\gl busy

\lf easy
\lx A
\alt Adj
\gl easy

\lf empty
\lx A
\alt Adj
\gl empty

\lf funny
\lx A
\alt Adj
\gl funny

\lf heavy
\lx A
\alt Adj
\gl heavy

\lf lazy
\lx A
\alt Adj
\gl lazy

\lf lucky
\lx A
\alt Adj
\gl lucky

\lf noisy
\lx A
\alt Adj
\gl noisy

\lf pretty
\lx A
\alt Adj
\gl pretty

\lf silly
\lx A
\alt Adj
\gl silly

\lf sleepy
\lx A
\alt Adj
\gl sleepy

\lf tidy
\lx A
\alt Adj
\gl tidy

\lf ugly
\lx A
\alt Adj
\gl ugly

\lf wealthy
\lx A
\alt Adj
\gl wealthy

\lf dirty
\lx A
\alt Adj
\gl dirty

\lf dusty
\lx A
\alt Adj
\gl dusty

\lf hungry
\lx A
\alt Adj
\gl hungry

\lf healthy
\lx A
\alt Adj
\gl healthy

\lf merry
\lx A
\alt Adj
\gl merry

\lf muddy
\lx A
\alt Adj
\gl muddy

\lf nasty
\lx A
\alt Adj
\gl nasty

\lf rusty
\lx A
\alt Adj
\gl rusty

\lf sandy
\lx A
\alt Adj
\gl sandy

\lf shiny
\lx A
\alt Adj
\gl shiny

\lf sunny
\lx A
\alt Adj
\gl sunny

\lf tiny
\lx A
\alt Adj
\gl tiny

\lf windy
\lx A
\alt Adj
\gl windy

\lf big*
\lx A
\alt Adj
\gl big

\lf hot*
\lx A
\alt Adj
\gl hot

\lf fat*
\lx A
\alt Adj
\gl fat

\lf sad*
\lx A
\alt Adj
\gl sad

\lf wet*
\lx A
\alt Adj
\gl wet

\lf thin*
\lx A
\alt Adj
\gl thin

\lf slim*
\lx A
\alt Adj
\gl slim

\lf dim*
\lx A
\alt Adj
\gl dim

\lf red*
\lx A
\alt Adj
\gl red

\lf mad*
\lx A
\alt Adj
\gl mad

\lf glad*
\lx A
\alt Adj
\gl glad

\lf flat*
\lx A
\alt Adj
\gl flat

\lf fit*
\lx A
\alt Adj
\gl fit

\lf grim*
\lx A
\alt Adj
\gl grim

\lf trim*
\lx A
\alt Adj
\gl trim

\lf grey
\lx A
\alt Adj
\gl grey

\lf gay
\lx A
\alt Adj
\gl gay

\lf coy
\lx A
\alt Adj
\gl coy

\lf careful
\lx AL
\alt AdjL
\gl careful

\lf useful
\lx AL
\alt AdjL
\gl useful

\lf helpful
\lx AL
\alt AdjL
\gl helpful

\lf hopeful
\lx AL
\alt AdjL
\gl hopeful

\lf painful
\lx AL
\alt AdjL
\gl painful

\lf joyful
\lx AL
\alt AdjL
\gl joyful

\lf playful
\lx AL
\alt AdjL
\gl playful

\lf graceful
\lx AL
\alt AdjL
\gl graceful

\lf thankful
\lx AL
\alt AdjL
\gl thankful

\lf cheerful
\lx AL
\alt AdjL
\gl cheerful

\lf peaceful
\lx AL
\alt AdjL
\gl peaceful

\lf honest
\lx AL
\alt AdjL
\gl honest

\lf modest
\lx AL
\alt AdjL
\gl modest

\lf sudden
\lx AL
\alt AdjL
\gl sudden

\lf silent
\lx AL
\alt AdjL
\gl silent

\lf patient
\lx AL
\alt AdjL
\gl patient

\lf violent
\lx AL
\alt AdjL
\gl violent

\lf recent
\lx AL
\alt AdjL
\gl recent

\lf absent
\lx AL
\alt AdjL
\gl absent

\lf decent
\lx AL
\alt AdjL
\gl decent

\lf distant
\lx AL
\alt AdjL
\gl distant

\lf frequent
\lx AL
\alt AdjL
\gl frequent

\lf urgent
\lx AL
\alt AdjL
\gl urgent

\lf rapid
\lx AL
\alt AdjL
\gl rapid

\lf stupid
\lx AL
\alt AdjL
\gl stupid

\lf solid
\lx AL
\alt AdjL
\gl solid

\lf timid
\lx AL
\alt AdjL
\gl timid

\lf vivid
\lx AL
\alt AdjL
\gl vivid

\lf valid
\lx AL
\alt AdjL
\gl valid

\lf humid
\lx AL
\alt AdjL
\gl humid

\lf splendid
\lx AL
\alt AdjL
\gl splendid

\lf normal
\lx AL
\alt AdjL
\gl normal

\lf formal
\lx AL
\alt AdjL
\gl formal

\lf final
\lx AL
\alt AdjL
\gl final

\lf total
\lx AL
\alt AdjL
\gl total

\lf equal
\lx AL
\alt AdjL
\gl equal

\lf usual
\lx AL
\alt AdjL
\gl usual

\lf actual
\lx AL
\alt AdjL
\gl actual

\lf annual
\lx AL
\alt AdjL
\gl annual

\lf natural
\lx AL
\alt AdjL
\gl natural

\lf general
\lx AL
\alt AdjL
\gl general

\lf special
\lx AL
\alt AdjL
\gl special

\lf local
\lx AL
\alt AdjL
\gl local

\lf loyal
\lx AL
\alt AdjL
\gl loyal

\lf royal
\lx AL
\alt AdjL
\gl royal

\lf famous
\lx AL
\alt AdjL
\gl famous

\lf serious
\lx AL
\alt AdjL
\gl serious

\lf curious
\lx AL
\alt AdjL
\gl curious

\lf nervous
\lx AL
\alt AdjL
\gl nervous

\lf anxious
\lx AL
\alt AdjL
\gl anxious

\lf jealous
\lx AL
\alt AdjL
\gl jealous

\lf generous
\lx AL
\alt AdjL
\gl generous

\lf glorious
\lx AL
\alt AdjL
\gl glorious

\lf various
\lx AL
\alt AdjL
\gl various

\lf precious
\lx AL
\alt AdjL
\gl precious

\lf obvious
\lx AL
\alt AdjL
\gl obvious

\lf perfect
\lx AL
\alt AdjL
\gl perfect

\lf correct
\lx AL
\alt AdjL
\gl correct

\lf direct
\lx AL
\alt AdjL
\gl direct

\lf exact
\lx AL
\alt AdjL
\gl exact

\lf strict
\lx AL
\alt AdjL
\gl strict

\lf distinct
\lx AL
\alt AdjL
\gl distinct

